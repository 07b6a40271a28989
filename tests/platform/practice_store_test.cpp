/*
 * Tests the SQLite practice store through its own calls and through separate sqlite3 connections.
 * A run, a key sitting and settings must come back after reopening, and daily, per-character and
 * confusion totals must be summed. An older layout must be upgraded with its rows kept. Files that
 * are foreign, damaged or newer must be left byte for byte. Two stores on one file must both keep
 * their runs while a third connection holds the lock, and the CSV export must have all its tables
 * or nothing. Each test uses its own StoreFolder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/sqlite_practice_store.h"
#include "tests/platform/practice_store_support.h"

namespace blinkora::testing {
namespace {

// Version 1 of the store's layout, as the first release with a store wrote it.
constexpr const char* kVersion1 = R"sql(
PRAGMA application_id = 1114401650;
CREATE TABLE runs(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL,
    duration_ms INTEGER NOT NULL, window TEXT NOT NULL, mode TEXT NOT NULL,
    set_name TEXT NOT NULL, koch_lesson INTEGER, speed_wpm INTEGER NOT NULL,
    space TEXT NOT NULL, groups_sent TEXT NOT NULL, typed TEXT NOT NULL,
    right_count INTEGER NOT NULL, wrong_count INTEGER NOT NULL, missed_count INTEGER NOT NULL,
    extra_count INTEGER NOT NULL, cells_sent TEXT NOT NULL, cells_typed TEXT NOT NULL,
    cells_marks TEXT NOT NULL);
CREATE INDEX runs_by_start ON runs(started_at);
CREATE TABLE echo_answers(run_id INTEGER NOT NULL REFERENCES runs(id),
    group_index INTEGER NOT NULL, plays INTEGER NOT NULL, answered_right INTEGER NOT NULL,
    answer_ms INTEGER NOT NULL, PRIMARY KEY(run_id, group_index)) WITHOUT ROWID;
CREATE TABLE day_characters(day TEXT NOT NULL, character TEXT NOT NULL, sent INTEGER NOT NULL,
    right_count INTEGER NOT NULL, PRIMARY KEY(day, character)) WITHOUT ROWID;
CREATE TABLE day_confusions(day TEXT NOT NULL, sent TEXT NOT NULL, typed TEXT NOT NULL,
    count INTEGER NOT NULL, PRIMARY KEY(day, sent, typed)) WITHOUT ROWID;
CREATE TABLE settings(window TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
    PRIMARY KEY(window, name)) WITHOUT ROWID;
INSERT INTO runs VALUES(1, '2026-03-01 09:00:00', 20000, 'copy practice', 'copy',
    'Koch lesson 1', 1, 12, '3', 'kmkm', 'kmkk', 3, 1, 0, 0, 'kmkm', 'kmkk', 'RRRW');
INSERT INTO day_characters VALUES('2026-03-01', 'k', 2, 2), ('2026-03-01', 'm', 2, 1);
INSERT INTO day_confusions VALUES('2026-03-01', 'm', 'k', 1);
INSERT INTO settings VALUES('copy practice', 'lesson', '4');
PRAGMA user_version = 1;
)sql";

// Runs SQL on the file with a connection of the test's own.
void executeOn(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs every statement of a multi-statement string in order, so a whole layout
    // script can be passed in one call; on failure its error text is shown.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    // sqlite3_free ignores a null pointer, so it is called whether or not an error came back.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(PracticeStore, ARunComesBackAsItWentIn) {
    StoreFolder folder;
    // The last group has characters run together ("ar" typed as "+") and one split ("i" as "ee").
    PracticeRun run =
        copyRun("2026-03-02 18:30:05", {"kmmk", "mkkm", "mm\xe5k", "ari"}, "kmk mkkmx mmak +ee");
    ASSERT_EQ(run.groups.back().cells.front().mark, CopyMark::RanTogether);
    ASSERT_EQ(run.groups.back().cells.back().mark, CopyMark::Split);
    run.mode = "echo";
    run.set = "Own: km\xe5";
    // The lesson is cleared to check that a missing lesson reads back as absent rather than as a
    // number.
    run.kochLesson.reset();
    run.timing = "usual";
    run.characterWpm = 20;
    run.overallWpm = 12.5;
    // Each answer is plays, right and answer time; the second one, with 3 plays, wrong, 4200 ms,
    // is checked after reading back, so the given order must survive.
    run.echoAnswers = {{1, true, 900}, {3, false, 4200}, {2, true, 1500}};
    KeySitting sitting{.startedAt = "2026-03-02 19:00:00",
                       .durationMs = 61000,
                       .target = "paris",
                       .keyed = "parjs",
                       .report = {60, 20, 62, 170, 2.7, 55, 190, 420}};
    {
        // The store is closed at the end of this block, so everything read below comes from the
        // file through a fresh store.
        SqlitePracticeStore store(folder.file());
        ASSERT_EQ(store.problem(), "");
        EXPECT_GT(store.addRun(run), 0);
        EXPECT_GT(store.addKeySitting(sitting), 0);
        store.saveSettings("copy practice", {{"lesson", "3"}, {"own", "\xe5\xe6"}});
        // The second save names only lesson, and the checks below expect lesson replaced and own
        // kept.
        store.saveSettings("copy practice", {{"lesson", "4"}});
    }
    SqlitePracticeStore store(folder.file());
    const std::vector<PracticeRun> runs = store.latestRuns(10);
    ASSERT_EQ(runs.size(), 1u);
    const PracticeRun& back = runs[0];
    EXPECT_EQ(back.startedAt, run.startedAt);
    EXPECT_EQ(back.durationMs, run.durationMs);
    EXPECT_EQ(back.window, run.window);
    EXPECT_EQ(back.mode, "echo");
    // material is never set on this run, yet it must read back as groups.
    EXPECT_EQ(back.material, "groups");
    EXPECT_EQ(back.set, run.set);
    EXPECT_EQ(back.kochLesson, std::nullopt);
    EXPECT_EQ(back.speedWpm, 12);
    EXPECT_EQ(back.space, "3");
    EXPECT_EQ(back.timing, run.timing);
    EXPECT_EQ(back.characterWpm, 20);
    EXPECT_EQ(back.overallWpm, 12.5);
    ASSERT_EQ(back.groups.size(), run.groups.size());
    for (std::size_t g = 0; g < run.groups.size(); ++g) {
        EXPECT_EQ(back.groups[g].sent, run.groups[g].sent);
        EXPECT_EQ(back.groups[g].typed, run.groups[g].typed);
        ASSERT_EQ(back.groups[g].cells.size(), run.groups[g].cells.size());
        for (std::size_t c = 0; c < run.groups[g].cells.size(); ++c) {
            EXPECT_EQ(back.groups[g].cells[c].mark, run.groups[g].cells[c].mark);
            EXPECT_EQ(back.groups[g].cells[c].sent, run.groups[g].cells[c].sent);
            EXPECT_EQ(back.groups[g].cells[c].typed, run.groups[g].cells[c].typed);
        }
    }
    ASSERT_EQ(back.echoAnswers.size(), 3u);
    EXPECT_EQ(back.echoAnswers[1].plays, 3);
    EXPECT_FALSE(back.echoAnswers[1].right);
    EXPECT_EQ(back.echoAnswers[1].answerMs, 4200);

    const std::vector<KeySitting> sittings = store.latestKeySittings(10);
    ASSERT_EQ(sittings.size(), 1u);
    EXPECT_EQ(sittings[0].keyed, "parjs");
    EXPECT_EQ(sittings[0].target, "paris");
    EXPECT_EQ(sittings[0].report.dashMs, 170);
    EXPECT_EQ(sittings[0].report.wordGapMs, 420);

    const StoredSettings settings = store.settings("copy practice");
    EXPECT_EQ(settings.at("lesson"), "4");
    EXPECT_EQ(settings.at("own"), "\xe5\xe6");
    EXPECT_TRUE(store.settings("key practice").empty());
}

TEST(PracticeStore, ProgressSumsDaysCharactersAndConfusions) {
    StoreFolder folder;
    SqlitePracticeStore store(folder.file());
    // Day one: m taken for k twice; day ten: all right.
    store.addRun(copyRun("2026-03-01 09:00:00", {"kkmm"}, "mmmm"));
    store.addRun(copyRun("2026-03-01 21:00:00", {"kmkm"}, "kmkm"));
    store.addRun(copyRun("2026-03-10 08:00:00", {"kkkk"}, "kkkk"));
    // The sitting falls on a third day that has no runs, which makes days[2].
    store.addKeySitting(sittingAt("2026-03-12 10:00:00", 5000));

    const PracticeProgress progress = store.progress();
    ASSERT_EQ(progress.days.size(), 3u);
    EXPECT_EQ(progress.days[0].day, "2026-03-01");
    EXPECT_EQ(progress.days[0].runs, 2);
    EXPECT_EQ(progress.days[0].right, 6);
    EXPECT_EQ(progress.days[0].total, 8);
    EXPECT_EQ(progress.days[0].practiceMs, 60000);
    EXPECT_DOUBLE_EQ(progress.days[0].speedWpm, 12);
    EXPECT_EQ(progress.days[2].keySittings, 1);
    EXPECT_EQ(progress.days[2].runs, 0);

    ASSERT_EQ(progress.characters.size(), 2u);
    const CharacterProgress& k = progress.characters[0];
    // k is sent 2 + 2 + 4 = 8 times and right 0 + 2 + 4 = 6 times over the three runs.
    EXPECT_EQ(k.character, 'k');
    EXPECT_EQ(k.sent, 8);
    EXPECT_EQ(k.right, 6);
    // Only the day-ten run lies within the week up to 2026-03-10, giving 4 sent and 4 right.
    EXPECT_EQ(k.recentSent, 4) << "only the week up to the last day with runs";
    EXPECT_EQ(k.recentRight, 4);

    ASSERT_EQ(progress.confusions.size(), 1u);
    EXPECT_EQ(progress.confusions[0].sent, 'k');
    EXPECT_EQ(progress.confusions[0].typed, 'm');
    EXPECT_EQ(progress.confusions[0].count, 2);
}

// How many rows a query of the test's own gives.
std::int64_t countOf(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // -1 stays when opening, preparing or stepping fails, so a broken query cannot pass as a
    // count.
    std::int64_t count = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int64(statement, 0);
    }
    // Both calls accept a null handle, so they run whichever step failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

TEST(PracticeStore, ACharacterSplitInTwoIsSentOnce) {
    StoreFolder folder;
    {
        SqlitePracticeStore store(folder.file());
        // "ki" typed as "kee": k is right and i is split over two cells.
        ASSERT_GT(store.addRun(copyRun("2026-03-01 09:00:00", {"ki"}, "kee")), 0);
    }
    // Two rows, k and i: the split's second cell is not counted as a character.
    EXPECT_EQ(countOf(folder.file(), "SELECT count(*) FROM day_characters"), 2);
    // A store written before kept the split's second cell as a character of its own.
    executeOn(folder.file(), "INSERT INTO day_characters VALUES('2026-02-28', char(0), 1, 0)");
    SqlitePracticeStore store(folder.file());
    const PracticeProgress progress = store.progress();
    ASSERT_EQ(progress.characters.size(), 2u);
    EXPECT_EQ(progress.characters[0].character, 'i');
    EXPECT_EQ(progress.characters[0].sent, 1);
    // A split character counts as sent but not as right.
    EXPECT_EQ(progress.characters[0].right, 0);
    EXPECT_EQ(progress.characters[1].character, 'k');
    EXPECT_EQ(progress.characters[1].sent, 1);
}

TEST(PracticeStore, AnOlderLayoutIsBroughtUpToDateKeepingItsRuns) {
    StoreFolder folder;
    // writeFile makes the missing blinkora folder, which sqlite3_open would not make, before the
    // version 1 script fills the file.
    writeFile(folder.file(), "");
    executeOn(folder.file(), kVersion1);
    SqlitePracticeStore store(folder.file());
    ASSERT_EQ(store.problem(), "");
    std::vector<PracticeRun> runs = store.latestRuns(10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].material, "groups");
    // Version 1 has no timing column, so the old run reads back without a timing.
    EXPECT_EQ(runs[0].timing, std::nullopt);
    // The stored cells_typed "kmkk" must give k as the fourth cell's typed character.
    EXPECT_EQ(runs[0].groups[0].cells[3].typed, 'k');
    EXPECT_EQ(store.settings("copy practice").at("lesson"), "4");
    // The version 1 layout has no table for key sittings, so this succeeds only if the upgrade
    // added one.
    EXPECT_GT(store.addKeySitting(sittingAt("2026-03-02 10:00:00")), 0);
    PracticeRun run = copyRun("2026-03-02 10:05:00", {"kmkm"}, "kmkm");
    run.timing = "lamp";
    EXPECT_GT(store.addRun(run), 0);
    runs = store.latestRuns(10);
    ASSERT_EQ(runs.size(), 2u);
    // The newest run comes first: the lamp run of 2026-03-02 is ahead of the old run of
    // 2026-03-01.
    EXPECT_EQ(runs[0].timing, "lamp");
    // characters[1] is m: 2 sent in the version 1 day_characters row, plus 2 in "kmkm".
    EXPECT_EQ(store.progress().characters[1].sent, 4) << "m: 2 before, 2 now";
}

TEST(PracticeStore, TheFolderIsTheLearnersOwn) {
    StoreFolder folder;
    SqlitePracticeStore store(folder.file());
    struct stat status {};
    ASSERT_EQ(::stat((folder.root / "blinkora").c_str(), &status), 0);
    // The store must make its folder usable by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // An empty path names no folder, and the store says so in its problem text instead of failing.
    EXPECT_EQ(SqlitePracticeStore("").problem().find("no folder"), 9u);
}

// A file the store must not write: what it says, and that the file keeps every byte.
struct RefusedFile {
    const char* name;
    void (*make)(const std::string& path);
    const char* says;
};

void damageAStore(const std::string& path) {
    {
        SqlitePracticeStore store(path);
        // Forty runs grow the file past three 4096-byte blocks, which the overwrite below needs.
        for (int i = 0; i < 40; ++i) {
            store.addRun(copyRun("2026-03-01 09:00:00", {"kmkmk", "mmkkm"}, "kmkmk mmkkm"));
        }
    }
    std::string bytes = contents(path);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Blocks two and three are overwritten with a fixed byte, while the first block, which holds
    // SQLite's header, stays intact, so the file still opens as SQLite but its contents are
    // damaged.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x55');
    writeFile(path, bytes);
}

const RefusedFile kRefusedFiles[] = {
    {"not SQLite", [](const std::string& path) { writeFile(path, "my notes\n"); },
     "is not Blinkora's practice store; it is left as it is"},
    {"another program's database",
     [](const std::string& path) {
         writeFile(path, "");
         executeOn(path, "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('x');");
     },
     "is not Blinkora's practice store; it is left as it is"},
    {"damaged", damageAStore, "is damaged; it is left as it is"},
    {"newer",
     [](const std::string& path) {
         { SqlitePracticeStore store(path); }
         // user_version 3 is more than this store writes, so it must report the file as newer.
         executeOn(path, "PRAGMA user_version = 3");
     },
     "was written by a newer version of Blinkora"},
};

TEST(PracticeStore, AFileNotItsOwnIsLeftAsItIs) {
    for (const RefusedFile& refused : kRefusedFiles) {
        SCOPED_TRACE(refused.name);
        StoreFolder folder;
        refused.make(folder.file());
        const std::string before = contents(folder.file());
        {
            SqlitePracticeStore store(folder.file());
            EXPECT_NE(store.problem().find(refused.says), std::string::npos) << store.problem();
            // The problem text starts with the file's path.
            EXPECT_EQ(store.problem().find(folder.file()), 0u);
            EXPECT_EQ(store.addRun(copyRun("2026-03-02 10:00:00", {"km"}, "km")), 0);
            // saveSettings returns nothing, so only the unchanged bytes below show that it too
            // wrote nothing.
            store.saveSettings("copy practice", {{"lesson", "2"}});
            EXPECT_EQ(store.addKeySitting(sittingAt("2026-03-02 10:00:00")), 0);
            EXPECT_NE(store.problem(), "");
        }
        EXPECT_EQ(contents(folder.file()), before);
    }
}

TEST(PracticeStore, TwoProgramsAtOnceBothKeepTheirRuns) {
    StoreFolder folder;
    SqlitePracticeStore first(folder.file());
    SqlitePracticeStore second(folder.file());
    // The two stores write in turn on one file, each through its own connection.
    for (int i = 0; i < 20; ++i) {
        ASSERT_GT(first.addRun(copyRun("2026-03-01 09:00:00", {"kkkk"}, "kkkk")), 0);
        ASSERT_GT(second.addRun(copyRun("2026-03-01 09:00:01", {"mmmm"}, "mmmm")), 0);
    }
    // A third writer holds the file while the second writes: the second waits its turn.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the second store's next addRun has to wait
    // for it.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::int64_t id = 0;
    // id is written on the thread and read only after join, which orders the two.
    std::thread writer([&] { id = second.addRun(copyRun("2026-03-01 09:00:02", {"km"}, "km")); });
    // Whenever the writer comes to the file within its busy timeout, it gets its turn; the
    // pause only makes it likely that it has to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The commit releases the lock, and the waiting writer can go ahead.
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    writer.join();
    sqlite3_close(holder);
    EXPECT_GT(id, 0) << second.problem();
    // 20 + 20 + 1 = 41 runs, all visible to the first store.
    EXPECT_EQ(first.latestRuns(100).size(), 41u);
    const PracticeProgress progress = first.progress();
    ASSERT_EQ(progress.characters.size(), 2u);
    // k is 20 runs × 4 plus 1 in "km", so 81; m adds up the same way.
    EXPECT_EQ(progress.characters[0].sent, 81);
    EXPECT_EQ(progress.characters[1].sent, 81);
}

TEST(PracticeStore, ExportHasASectionPerTable) {
    StoreFolder folder;
    SqlitePracticeStore store(folder.file());
    // The group holds a comma and a quote, so the export must quote the field.
    store.addRun(copyRun("2026-03-01 09:00:00", {"k,m\""}, "k,m\""));
    store.saveSettings("copy practice", {{"lesson", "1"}});
    const std::string csv = store.exportCsv();
    // Sections begin with the table's name on a line of its own and are parted by an empty line,
    // with CRLF line ends; only their presence is checked, not their order.
    for (const char* section :
         {"runs\r\nid,started_at,", "\r\n\r\necho_answers\r\n", "\r\n\r\nkey_sittings\r\n",
          "\r\n\r\nsettings\r\nwindow,name,value"
          "\r\ncopy practice,lesson,1\r\n",
          "\r\n\r\nday_characters\r\n", "\r\n\r\nday_confusions\r\n"}) {
        EXPECT_NE(csv.find(section), std::string::npos) << section;
    }
    // CSV quoting wraps k,m" in quotes and doubles the inner quote, and the result is found
    // between field commas.
    EXPECT_NE(csv.find(",\"k,m\"\"\","), std::string::npos) << csv;
}

TEST(PracticeStore, AnExportThatCannotReadEveryTableGivesNothing) {
    StoreFolder folder;
    SqlitePracticeStore store(folder.file());
    ASSERT_GT(store.addRun(copyRun("2026-03-01 09:00:00", {"kmkm"}, "kmkk")), 0);
    // Another program takes the last table away: the runs before it still read.
    executeOn(folder.file(), "DROP TABLE day_confusions");
    // Without the last table the export gives an empty string rather than the tables it could
    // read, and the problem names the missing table.
    EXPECT_EQ(store.exportCsv(), "");
    EXPECT_NE(store.problem().find("day_confusions"), std::string::npos) << store.problem();
}

}  // namespace
}  // namespace blinkora::testing
