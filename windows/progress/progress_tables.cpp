/*
 * Builds the read-only tables of the Progress window on one base class. ProgressTable sets up the
 * shared behaviour once. Each subclass names its columns and, in fill, hands replaceRows a
 * function that turns one entry of its vector into a row of strings through setRow. A figure with
 * nothing to be worked out from shows kNone.
 */
#include "windows/progress/progress_tables.h"

#include <QHeaderView>

#include "engine/practice/progress_summary.h"
#include "windows/practice_text.h"
#include "windows/progress/progress_words.h"

namespace blinkora {
namespace {

// Shown where a figure has nothing to be taken from, such as the share right of a day without copy
// runs.
const QString kNone = QStringLiteral("-");

}  // namespace

ProgressTable::ProgressTable(const QString& name, const QStringList& headers, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent) {
    setObjectName(name);
    setAccessibleName(name);
    setHorizontalHeaderLabels(headers);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves focus out of the table rather than from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
}

void ProgressTable::replaceRows(int count, const std::function<void(int row)>& fillRow) {
    // Sized once the rows are in: a header that resized to its contents with every cell set
    // measured every row again for each cell, and a shown year of days took seconds.
    setUpdatesEnabled(false);
    // Rows kept from the last fill are overwritten cell by cell as fillRow sets each one.
    setRowCount(count);
    for (int row = 0; row < count; ++row) {
        fillRow(row);
    }
    resizeColumnsToContents();
    setUpdatesEnabled(true);
}

QString ProgressTable::textAt(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    // item() gives null for a cell never set or outside the table, which is read here as empty
    // text.
    return cell == nullptr ? QString() : cell->text();
}

void ProgressTable::setRow(int row, const QStringList& cells, int textColumns) {
    for (int column = 0; column < cells.size(); ++column) {
        // The table takes ownership of each item, and setItem deletes any item it replaces.
        auto* cell = new QTableWidgetItem(cells[column]);
        // Numbers aligned right, so that their places line up down a column.
        cell->setTextAlignment(column < textColumns ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, cell);
    }
}

DayTable::DayTable(QWidget* parent)
    : ProgressTable(
          QStringLiteral("Days"),
          {QStringLiteral("Day"), QStringLiteral("Runs"), QStringLiteral("Key sittings"),
           QStringLiteral("Right (%)"), QStringLiteral("Speed (WpM)"), QStringLiteral("Minutes")},
          parent) {}

void DayTable::fill(const std::vector<DayProgress>& days) {
    const auto count = static_cast<int>(days.size());
    replaceRows(count, [&](int row) {
        // Row 0 takes the vector's last day, and the last row takes its first.
        const DayProgress& day = days[static_cast<std::size_t>(count - 1 - row)];  // newest first
        // A day whose total is 0 has nothing to take a share of, so its share and speed show kNone
        // instead of a division by zero.
        const bool scored = day.total > 0;
        setRow(row, {QString::fromStdString(day.day), QString::number(day.runs),
                     QString::number(day.keySittings),
                     scored ? QString::number(percentOf(day.right, day.total)) : kNone,
                     scored ? speedText(day.speedWpm) : kNone,
                     QString::number(roundedMinutes(day.practiceMs))});
    });
}

CharacterTable::CharacterTable(QWidget* parent)
    : ProgressTable(
          QStringLiteral("Characters"),
          {QStringLiteral("Character"), QStringLiteral("Sent"), QStringLiteral("Right (%)"),
           QStringLiteral("Last 7 days (%)"), QStringLiteral("Trend")},
          parent) {}

void CharacterTable::fill(const std::vector<CharacterProgress>& characters) {
    // Rows follow the order weakestFirst returns; the vector passed in is only read.
    const std::vector<CharacterProgress> weakest = weakestFirst(characters);
    replaceRows(static_cast<int>(weakest.size()), [&](int row) {
        const CharacterProgress& c = weakest[static_cast<std::size_t>(row)];
        setRow(row,
               {characterText(c.character), QString::number(c.sent),
                QString::number(percentOf(c.right, c.sent)),
                c.recentSent > 0 ? QString::number(percentOf(c.recentRight, c.recentSent)) : kNone,
                trendWord(trendOf(c))});
    });
}

ConfusionTable::ConfusionTable(QWidget* parent)
    : ProgressTable(QStringLiteral("Confusions"),
                    {QStringLiteral("Sent"), QStringLiteral("Read as"), QStringLiteral("Times")},
                    parent) {}

void ConfusionTable::fill(const std::vector<Confusion>& confusions) {
    replaceRows(static_cast<int>(confusions.size()), [&](int row) {
        // Rows keep the order of the vector given.
        const Confusion& confusion = confusions[static_cast<std::size_t>(row)];
        setRow(row,
               {characterText(confusion.sent), characterText(confusion.typed),
                QString::number(confusion.count)},
               2);
    });
}

}  // namespace blinkora
