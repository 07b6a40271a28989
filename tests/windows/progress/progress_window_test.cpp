// The Progress window with a store the test fills: the summary, the tables and their order, the
// trend words, the empty store, the problem line, the export and the keyboard.

#include "windows/progress/progress_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/error_box.h"
#include "tests/windows/progress/progress_fakes.h"
#include "windows/progress/day_plot.h"
#include "windows/progress/progress_tables.h"
#include "windows/status_line.h"

namespace blinkora::testing {
namespace {

// Three days, the middle one of key sittings only; five characters, one of each trend.
PracticeProgress threeDays() {
    // Each day holds date, runs, key sittings, right, checked, words a minute and time in
    // milliseconds, as the expected rows show: 45 of 50 gives 90, and 70 of 80 gives 88.
    PracticeProgress kept;
    kept.days = {{"2026-03-01", 2, 0, 45, 50, 12, 10 * 60000},
                 {"2026-03-02", 0, 1, 0, 0, 0, 5 * 60000},
                 {"2026-03-05", 3, 2, 70, 80, 14.5, 50 * 60000 + 29000}};
    // Each character holds sent and right in all, then sent and right in the last seven days. k is
    // 120 of 200 (60) overall but 45 of 50 (90) lately, so it reads better. m sent nothing lately,
    // and r sent all ten of its characters lately.
    kept.characters = {{'e', 100, 95, 20, 19},
                       {'k', 200, 120, 50, 45},
                       {'m', 80, 60, 0, 0},
                       {'r', 10, 4, 10, 4},
                       {'s', 400, 360, 100, 80}};
    // The last confusion uses the byte 0xE5, which the window is expected to show as U+00E5.
    kept.confusions = {{'m', 'k', 7}, {'s', 'h', 3}, {'\xe5', 'a', 1}};
    return kept;
}

// Collects one row's cell texts from left to right, so a whole row compares in one check.
QStringList rowOf(const ProgressTable& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
        cells << table.textAt(row, column);
    }
    return cells;
}

void expectRows(const ProgressTable& table, const std::vector<QStringList>& rows) {
    // An ASSERT here returns only from this helper, so a wrong row count skips the cell checks
    // while the test itself goes on.
    ASSERT_EQ(table.rowCount(), static_cast<int>(rows.size())) << table.objectName().toStdString();
    for (int row = 0; row < table.rowCount(); ++row) {
        EXPECT_EQ(rowOf(table, row), rows[static_cast<std::size_t>(row)])
            << table.objectName().toStdString() << " row " << row;
    }
}

class ProgressWindowTest : public ::testing::Test {
protected:
    // Error boxes are caught into errorBoxes instead of being shown, so a test can count them. The
    // destructor clears the presenter so that no later test calls into this fixture.
    ProgressWindowTest() {
        store.kept = threeDays();
        setErrorBoxPresenter([this](const QString&, const QString& text) { errorBoxes << text; });
    }
    ~ProgressWindowTest() override { setErrorBoxPresenter(nullptr); }

    // These are declared before window, which takes them by reference and so must be built after
    // them.
    FakeStore store;
    FakeFile file;
    ProgressWindow window{store, file};
    QStringList errorBoxes;
};

TEST_F(ProgressWindowTest, ShowsTheSummaryAndEachTableInItsOrder) {
    window.show();
    // The totals add up the three days: 2 + 0 + 3 runs, 0 + 1 + 2 key sittings, and 10 + 5 + 50.5
    // minutes, which shows as 1 h 5 min.
    EXPECT_EQ(window.summary->text(),
              "3 days practised, 1 h 5 min in all: 5 runs and 3 key sittings; the last day "
              "2026-03-05.");
    EXPECT_FALSE(window.storeNote->isVisible());
    // The newest day comes first. A day with nothing checked shows - for right and speed, and 50
    // min 29 s shows as 50.
    expectRows(*window.days, {{"2026-03-05", "3", "2", "88", "14.5", "50"},
                              {"2026-03-02", "0", "1", "-", "-", "5"},
                              {"2026-03-01", "2", "0", "90", "12", "10"}});
    // The weakest first, each with its trend over the last seven days.
    expectRows(*window.characters, {{"r", "10", "40", "40", "new"},
                                    {"k", "200", "60", "90", "better"},
                                    {"m", "80", "75", "-", "not lately"},
                                    {"s", "400", "90", "80", "worse"},
                                    {"e", "100", "95", "95", "steady"}});
    // The rows are expected in this order, the most counted first.
    expectRows(*window.confusions,
               {{"m", "k", "7"}, {"s", "h", "3"}, {QStringLiteral("\u00e5"), "a", "1"}});
    // The day with no checks has no share and no speed, so the ranges come only from the other two
    // days: 88 to 90 % and 12 to 14.5 WpM.
    EXPECT_EQ(window.plot->accessibleDescription(),
              "3 days from 2026-03-01 to 2026-03-05. Right from 88 % to 90 %, the last day 88 %. "
              "Speed from 12 WpM to 14.5 WpM, the last day 14.5 WpM.");
}

TEST_F(ProgressWindowTest, ReadsTheStoreAfreshOnEveryShowAndOnRefresh) {
    window.show();
    EXPECT_EQ(store.progressReads, 1);
    store.kept.days.push_back({"2026-03-06", 1, 0, 5, 5, 20, 60000});
    // The refresh button reads the store again, and the added newest day moves to the top of the
    // table.
    window.refreshButton->click();
    EXPECT_EQ(store.progressReads, 2);
    EXPECT_EQ(window.days->textAt(0, 0), "2026-03-06");
    // After the store is emptied, hiding and showing again leaves no rows, which shows that each
    // show reads the store anew.
    store.kept = {};
    window.hide();
    window.show();
    EXPECT_EQ(store.progressReads, 3);
    EXPECT_EQ(window.days->rowCount(), 0);
}

TEST_F(ProgressWindowTest, AnEmptyStoreSaysSo) {
    store.kept = {};
    window.show();
    EXPECT_EQ(window.summary->text(), "No practice kept yet.");
    EXPECT_EQ(window.plot->accessibleDescription(), "No practice kept yet.");
    for (const ProgressTable* table : std::initializer_list<const ProgressTable*>{
             window.days, window.characters, window.confusions}) {
        EXPECT_EQ(table->rowCount(), 0) << table->objectName().toStdString();
    }
    EXPECT_FALSE(window.storeNote->isVisible());
}

TEST_F(ProgressWindowTest, AStoreWithAProblemSaysWhyInOneLineAndShowsWhatItRead) {
    store.problemText = "/home/a/practice.sqlite3 is read-only";
    window.show();
    EXPECT_TRUE(window.storeNote->isVisible());
    EXPECT_EQ(window.storeNote->text(),
              "Progress is not being saved: /home/a/practice.sqlite3 is read-only");
    // The rows the store still gave are shown alongside the problem note.
    EXPECT_EQ(window.days->rowCount(), 3);
    store.problemText.clear();
    // Refreshing after the problem is gone hides the note again.
    window.refreshButton->click();
    EXPECT_FALSE(window.storeNote->isVisible());
}

TEST_F(ProgressWindowTest, ExportWritesWhatTheStoreGave) {
    // The CRLF line ends and the byte 0xE5 must reach the file unchanged.
    store.csv = "runs\r\nid,set_name\r\n1,Own: km\xe5\r\n\r\n";
    window.show();
    window.exportButton->click();
    ASSERT_EQ(file.written.size(), 1u);
    EXPECT_EQ(file.written[0].first, "/tmp/progress.csv");
    EXPECT_EQ(file.written[0].second, store.csv);
    EXPECT_EQ(window.status->text(), "All progress was exported to /tmp/progress.csv.");

    file.chosenPath.clear();  // the dialog cancelled
    window.exportButton->click();
    // A cancelled choice writes nothing and raises no error box.
    EXPECT_EQ(file.written.size(), 1u);
    EXPECT_TRUE(errorBoxes.isEmpty());
}

TEST_F(ProgressWindowTest, AnExportThatFailsWritesNothingAndSaysWhy) {
    store.csv = "runs\r\n";
    file.failure = "/full/progress.csv could not be written: No space left on device";
    window.show();
    window.exportButton->click();
    // A failed write reaches the user only through an error box that quotes the failure; the
    // status line stays empty.
    ASSERT_EQ(errorBoxes.size(), 1);
    EXPECT_TRUE(errorBoxes[0].contains(QString::fromStdString(file.failure)))
        << errorBoxes[0].toStdString();
    EXPECT_EQ(window.status->text(), "");

    // A store that cannot be read gives nothing: no file is asked for or written.
    store.csv.clear();
    store.problemText = "/home/a/practice.sqlite3 is damaged; it is left as it is";
    window.exportButton->click();
    // asked stays at the single request from the first click, so no path is asked for when the
    // store cannot be read. The status line quotes the problem with a full stop added, and the
    // export also brings up the store note.
    EXPECT_EQ(file.asked, 1);
    EXPECT_EQ(window.status->text(),
              "Nothing was exported: /home/a/practice.sqlite3 is damaged; "
              "it is left as it is.");
    EXPECT_TRUE(window.storeNote->isVisible());
}

TEST_F(ProgressWindowTest, EveryControlHasANameAndAKey) {
    // An & in the text gives the button its Alt key.
    for (const QPushButton* button : {window.refreshButton, window.exportButton}) {
        EXPECT_TRUE(button->text().contains(QLatin1Char('&'))) << button->text().toStdString();
    }
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window.plot, window.days, window.characters, window.confusions, window.summary}) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    for (int tab = 0; tab < window.tables->count(); ++tab) {
        EXPECT_TRUE(window.tables->tabText(tab).contains(QLatin1Char('&')));
    }

    window.show();
    window.activateWindow();
    // Alt shortcuts reach the window only once it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.plot->hasFocus(); }));
    // Alt+P moves focus to the plot, which then chooses the newest day.
    EXPECT_EQ(window.plot->chosenFigure(),
              "2026-03-05: 88 % right at 14.5 WpM, 3 runs, 2 key sittings, 50 min");
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return window.tables->currentWidget() == window.characters; }));
    // The csv is set first so that the Alt+X export has something to write.
    store.csv = "runs\r\n";
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return file.written.size() == 1; }));
}

}  // namespace
}  // namespace blinkora::testing
