#pragma once

#include <QTableWidget>
#include <functional>
#include <vector>

#include "engine/practice/practice_store.h"

namespace blinkora {

// The Progress window's tables: read-only, a row chosen whole, Tab leaving the table, the
// numbers aligned right, each column as wide as its contents after a fill (and then as the
// user drags it). Each fill replaces every row.
class ProgressTable : public QTableWidget {
    Q_OBJECT

public:
    // name: the object name and the accessible name; headers: the column captions.
    ProgressTable(const QString& name, const QStringList& headers, QWidget* parent = nullptr);

    // The cell's text; empty where there is no such cell.
    QString textAt(int row, int column) const;

protected:
    // Makes the table `count` rows long and has `fillRow` set each, then sizes the columns.
    void replaceRows(int count, const std::function<void(int row)>& fillRow);
    // The first `textColumns` cells are aligned left, the others (numbers) right.
    void setRow(int row, const QStringList& cells, int textColumns = 1);
};

// Day, Runs, Key sittings, Right (%), Speed (WpM), Minutes; the newest day first. A day of key
// sittings only shows "-" for the share right and the speed.
class DayTable : public ProgressTable {
    Q_OBJECT

public:
    explicit DayTable(QWidget* parent = nullptr);
    void fill(const std::vector<DayProgress>& days);
};

// Character, Sent, Right (%), Right in the last 7 days (%), Trend; the weakest first.
class CharacterTable : public ProgressTable {
    Q_OBJECT

public:
    explicit CharacterTable(QWidget* parent = nullptr);
    void fill(const std::vector<CharacterProgress>& characters);
};

// Sent, Read as, Times; most frequent first, as the store gives them.
class ConfusionTable : public ProgressTable {
    Q_OBJECT

public:
    explicit ConfusionTable(QWidget* parent = nullptr);
    void fill(const std::vector<Confusion>& confusions);
};

}  // namespace blinkora
