/*
 * Builds the Progress window from its widgets, lays them out and wires its two buttons, in that
 * order, since each step uses the pointers the step before set. Each showing and each Refresh
 * reads the store once through refresh. That one reading goes to the summary, the plot and the
 * three tables, and any problem it left is shown. Export reads the store's CSV first and only then
 * asks the results file for a path. Hiding saves the window's size under kWindow, and the
 * constructor hands resizeAsKept the settings saved there.
 */
#include "windows/progress/progress_window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "engine/practice/progress_summary.h"
#include "platform/error_box.h"
#include "windows/progress/day_plot.h"
#include "windows/progress/progress_tables.h"
#include "windows/progress/progress_words.h"
#include "windows/status_line.h"
#include "windows/store_note.h"
#include "windows/window_size.h"

namespace blinkora {
namespace {

// The key under which the window's settings are saved in hideEvent and read back in the
// constructor.
const std::string kWindow = "progress";

}  // namespace

ProgressWindow::ProgressWindow(PracticeStore& store, ResultsFile& file, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), file_(file) {
    setWindowTitle(QStringLiteral("Progress"));
    setObjectName(QStringLiteral("Progress"));
    buildWidgets();
    buildLayout();
    connectSignals();
    // Wide enough for the days' six columns beside the plot's axes, tall enough for a plot and
    // a dozen rows of a table.
    resize(760, 640);
    // Runs after the default size, so whatever it sets is not undone by resize.
    resizeAsKept(*this, store_.settings(kWindow));
}

void ProgressWindow::buildWidgets() {
    // Widgets are made without a parent; buildLayout puts them in the window's layout, which gives
    // them the window as parent.
    storeNote = new QLabel;
    storeNote->setObjectName(QStringLiteral("storeNote"));
    storeNote->setWordWrap(true);
    storeNote->hide();
    summary = new QLabel;
    summary->setObjectName(QStringLiteral("summary"));
    summary->setAccessibleName(QStringLiteral("Summary"));
    summary->setWordWrap(true);
    // Selectable from the keyboard as well as the mouse, so its text can be selected and copied
    // without a mouse.
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    plot = new DayPlot;
    plot->setObjectName(QStringLiteral("plot"));
    days = new DayTable;
    characters = new CharacterTable;
    confusions = new ConfusionTable;
    tables = new QTabWidget;
    tables->setObjectName(QStringLiteral("tables"));
    tables->setAccessibleName(QStringLiteral("Tables"));
    // The & marks each tab's Alt shortcut; D, H and O do not clash with the plot label's P or the
    // buttons' R and X.
    tables->addTab(days, QStringLiteral("&Days"));
    tables->addTab(characters, QStringLiteral("C&haracters"));
    tables->addTab(confusions, QStringLiteral("C&onfusions"));
    refreshButton = new QPushButton(QStringLiteral("&Refresh"));
    refreshButton->setObjectName(QStringLiteral("refresh"));
    exportButton = new QPushButton(QStringLiteral("E&xport all progress..."));
    exportButton->setObjectName(QStringLiteral("exportProgress"));
    status = new StatusLine;
    status->setObjectName(QStringLiteral("status"));
}

void ProgressWindow::buildLayout() {
    auto* plotLabel = new QLabel(QStringLiteral("&Plot of each day's share right and speed:"));
    // Alt+P on the label moves focus to the plot it names.
    plotLabel->setBuddy(plot);
    auto* buttons = new QHBoxLayout;
    // The status line takes the free width, which pushes the two buttons to the right.
    buttons->addWidget(status, 1);
    buttons->addWidget(refreshButton);
    buttons->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(storeNote);
    layout->addWidget(summary);
    layout->addWidget(plotLabel);
    // Extra height goes two parts to the plot and three to the tables.
    layout->addWidget(plot, 2);
    layout->addWidget(tables, 3);
    layout->addLayout(buttons);
}

void ProgressWindow::connectSignals() {
    connect(refreshButton, &QPushButton::clicked, this, &ProgressWindow::refresh);
    connect(exportButton, &QPushButton::clicked, this, &ProgressWindow::exportAll);
}

void ProgressWindow::showEvent(QShowEvent* event) {
    // Filled before the base class handles the show, so the window opens with a fresh reading
    // rather than the last one.
    refresh();
    QWidget::showEvent(event);
}

void ProgressWindow::hideEvent(QHideEvent* event) {
    // Saved on every hide, so a window made later takes up this size.
    store_.saveSettings(kWindow, sizeOf(*this));
    QWidget::hideEvent(event);
}

void ProgressWindow::refresh() {
    // The store is read once, so every part of the window shows the same reading.
    const PracticeProgress progress = store_.progress();
    // Called after progress(), so the note describes the read just made.
    showProblem();
    summary->setText(summaryText(totalsOf(progress.days)));
    plot->setDays(progress.days);
    days->fill(progress.days);
    characters->fill(progress.characters);
    confusions->fill(progress.confusions);
}

void ProgressWindow::showProblem() {
    showStoreProblem(*storeNote, store_.problem());
}

void ProgressWindow::exportAll() {
    // Read before asking where to: a store that cannot be read leaves nothing to write, and a
    // file of nothing would look like an export.
    const std::string csv = store_.exportCsv();
    showProblem();
    if (csv.empty()) {
        // The store's problem explains the empty export where there is one; otherwise the fallback
        // wording is used.
        const std::string problem = store_.problem();
        status->announce(QStringLiteral("Nothing was exported: %1.")
                             .arg(problem.empty() ? QStringLiteral("the store could not be read")
                                                  : QString::fromStdString(problem)));
        return;
    }
    runGuarded([this, &csv] {
        const std::string path = file_.choosePath();
        if (path.empty()) {
            // An empty path ends the export without writing or announcing anything.
            return;
        }
        file_.write(path, csv);
        // Announced only once write has returned.
        status->announce(
            QStringLiteral("All progress was exported to %1.").arg(QString::fromStdString(path)));
    });
}

}  // namespace blinkora
