// The Progress window on the SQLite store: runs and a key sitting kept through the store come
// back in the window's summary and tables, and the window opens at the size it was left at.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "platform/sqlite_practice_store.h"
#include "tests/platform/practice_store_support.h"
#include "tests/windows/progress/progress_fakes.h"
#include "windows/progress/progress_tables.h"
#include "windows/progress/progress_window.h"

namespace blinkora::testing {
namespace {

QStringList cellsOf(const ProgressTable& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
        cells << table.textAt(row, column);
    }
    return cells;
}

TEST(ProgressWindowOnTheStore, ShowsWhatWasKept) {
    StoreFolder folder;
    SqlitePracticeStore store(folder.file());
    ASSERT_EQ(store.problem(), "");
    // One m copied as k on the first day; everything right on the second.
    ASSERT_GT(store.addRun(copyRun("2026-03-01 09:00:00", {"kmkmk", "mmkkm"}, "kmkmk mmkkk")), 0);
    ASSERT_GT(store.addRun(copyRun("2026-03-02 09:00:00", {"kmkmk", "mmkkm"}, "kmkmk mmkkm")), 0);
    ASSERT_GT(store.addKeySitting(sittingAt("2026-03-02 10:00:00", 60000)), 0);

    FakeFile file;
    ProgressWindow window(store, file);
    window.show();
    EXPECT_FALSE(window.storeNote->isVisible());
    // Two runs of 30 s and a sitting of 60 s; each day's minutes are rounded on their own.
    EXPECT_EQ(window.summary->text(),
              "2 days practised, 2 min in all: 2 runs and 1 key sitting; the last day "
              "2026-03-02.");
    ASSERT_EQ(window.days->rowCount(), 2);
    EXPECT_EQ(cellsOf(*window.days, 0), (QStringList{"2026-03-02", "1", "1", "100", "12", "2"}));
    EXPECT_EQ(cellsOf(*window.days, 1), (QStringList{"2026-03-01", "1", "0", "90", "12", "1"}));
    ASSERT_EQ(window.characters->rowCount(), 2);
    EXPECT_EQ(cellsOf(*window.characters, 0), (QStringList{"m", "10", "90", "90", "new"}));
    EXPECT_EQ(cellsOf(*window.characters, 1), (QStringList{"k", "10", "100", "100", "new"}));
    ASSERT_EQ(window.confusions->rowCount(), 1);
    EXPECT_EQ(cellsOf(*window.confusions, 0), (QStringList{"m", "k", "1"}));

    window.exportButton->click();
    ASSERT_EQ(file.written.size(), 1u);
    EXPECT_EQ(file.written[0].second, store.exportCsv());
}

TEST(ProgressWindowOnTheStore, OpensAtTheSizeItWasLeftAt) {
    StoreFolder folder;
    FakeFile file;
    {
        SqlitePracticeStore store(folder.file());
        ProgressWindow window(store, file);
        window.show();
        window.resize(900, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.hide();
    }
    SqlitePracticeStore store(folder.file());
    EXPECT_EQ(ProgressWindow(store, file).size(), QSize(900, 700));

    // What a damaged store may hold: a side no screen has is cut, a side that is no size is not
    // taken at all.
    const struct {
        const char* width;
        const char* height;
        QSize opens;
    } kept[] = {{"99999", "700", QSize(4000, 700)},
                {"900", "0", QSize(760, 640)},
                {"wide", "700", QSize(760, 640)},
                {"-900", "700", QSize(760, 640)}};
    for (const auto& size : kept) {
        store.saveSettings("progress", {{"width", size.width}, {"height", size.height}});
        EXPECT_EQ(ProgressWindow(store, file).size(), size.opens)
            << size.width << " x " << size.height;
    }
}

}  // namespace
}  // namespace blinkora::testing
