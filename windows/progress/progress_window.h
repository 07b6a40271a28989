#pragma once

#include <QWidget>

#include "engine/practice/practice_ports.h"
#include "engine/practice/practice_store.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace blinkora {

class CharacterTable;
class ConfusionTable;
class DayPlot;
class DayTable;
class StatusLine;

// The "Progress" window: what the practice store kept, read afresh each time the window is
// shown and on "Refresh". A summary line, a plot of each day's share right and speed, and
// tables of the days (the plot's figures, for exact reading and a screen reader), of each
// character's share right and its trend, and of the confusions. "Export all progress..." writes
// the whole store as CSV. A store with a problem says so in one line; the window shows what
// could still be read. Its size is kept in the store when it is hidden and taken up when it is
// made. Interface thread only.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    // store and file must outlive the window.
    ProgressWindow(PracticeStore& store, ResultsFile& file, QWidget* parent = nullptr);

    // Reads the store and fills every part of the window.
    void refresh();

    QLabel* storeNote = nullptr;  // "Progress is not being saved: ...", hidden while none
    QLabel* summary = nullptr;
    DayPlot* plot = nullptr;
    QTabWidget* tables = nullptr;
    DayTable* days = nullptr;
    CharacterTable* characters = nullptr;
    ConfusionTable* confusions = nullptr;
    QPushButton* refreshButton = nullptr;
    QPushButton* exportButton = nullptr;
    StatusLine* status = nullptr;  // what the last export did

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;  // keeps the window's size

private:
    void buildWidgets();
    void buildLayout();
    void connectSignals();
    void exportAll();
    void showProblem();

    PracticeStore& store_;
    ResultsFile& file_;
};

}  // namespace blinkora
