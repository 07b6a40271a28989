// What the practice store reads back: the latest runs and sittings, progress over days, and
// the export of everything.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/practice/sitting_results.h"
#include "platform/practice_store_rows.h"
#include "platform/sqlite_practice_store.h"
#include "platform/store_text.h"

namespace blinkora {
namespace {

// Per day, the runs' and the key sittings' sums side by side.
constexpr const char* kDaysSql = R"sql(
WITH r AS (
    SELECT substr(started_at, 1, 10) AS day, count(*) AS runs, sum(right_count) AS right_sum,
           sum(right_count + wrong_count + missed_count + extra_count) AS total,
           sum(right_count + wrong_count + missed_count) AS sent,
           sum(speed_wpm * (right_count + wrong_count + missed_count)) AS weighted_speed,
           sum(duration_ms) AS ms
    FROM runs GROUP BY day),
k AS (
    SELECT substr(started_at, 1, 10) AS day, count(*) AS sittings, sum(duration_ms) AS ms
    FROM key_sittings GROUP BY day),
d AS (SELECT day FROM r UNION SELECT day FROM k)
SELECT d.day, coalesce(r.runs, 0), coalesce(k.sittings, 0), coalesce(r.right_sum, 0),
       coalesce(r.total, 0), coalesce(1.0 * r.weighted_speed / nullif(r.sent, 0), 0),
       coalesce(r.ms, 0) + coalesce(k.ms, 0)
FROM d LEFT JOIN r ON r.day = d.day LEFT JOIN k ON k.day = d.day ORDER BY d.day
)sql";

// Totals over all days beside totals over the seven days ending at the latest day stored, not
// today: date(max(day), '-6 days') opens the window, and days on or after it count, so a store
// idle for a month still shows its last active week.
constexpr const char* kCharactersSql = R"sql(
WITH last AS (SELECT date(max(day), '-6 days') AS since FROM day_characters)
SELECT character, sum(sent), sum(right_count),
       sum(CASE WHEN day >= last.since THEN sent ELSE 0 END),
       sum(CASE WHEN day >= last.since THEN right_count ELSE 0 END)
FROM day_characters, last GROUP BY character
)sql";

// The most frequent sent and typed pairs come first; sent and then typed break ties, so equal
// counts keep a fixed order.
constexpr const char* kConfusionsSql = R"sql(
SELECT sent, typed, sum(count) AS times FROM day_confusions GROUP BY sent, typed
ORDER BY times DESC, sent, typed
)sql";

// The tables in the order the export writes them; fixed names, never outside input.
constexpr const char* kExportedTables[] = {"runs",     "echo_answers",   "key_sittings",
                                           "settings", "day_characters", "day_confusions"};

// The first byte of the cell after cp1252FromUtf8, or '\0' when that conversion returns an empty
// string.
char characterOf(const std::string& utf8) {
    const std::string cp1252 = cp1252FromUtf8(utf8);
    return cp1252.empty() ? '\0' : cp1252[0];
}

// The speed column is weighted by characters sent: a 20 wpm run with 50 sent and a 30 wpm run with
// 150 sent give (1000 + 4500) / 200 = 27.5. nullif turns a zero sent count into 0 instead of a
// division by zero. Days with only key sittings read 0 runs and 0 speed.
std::vector<DayProgress> readDays(sqlite::Connection& db) {
    std::vector<DayProgress> days;
    sqlite::Statement select(db, kDaysSql);
    while (select.step()) {
        days.push_back({select.text(0), static_cast<int>(select.integer(1)),
                        static_cast<int>(select.integer(2)), static_cast<int>(select.integer(3)),
                        static_cast<int>(select.integer(4)), select.real(5), select.integer(6)});
    }
    return days;
}

std::vector<CharacterProgress> readCharacters(sqlite::Connection& db) {
    std::vector<CharacterProgress> characters;
    sqlite::Statement select(db, kCharactersSql);
    while (select.step()) {
        // Earlier versions kept the second cell of a split character as a character of nil.
        if (characterOf(select.text(0)) == '\0') {
            continue;
        }
        characters.push_back({characterOf(select.text(0)), static_cast<int>(select.integer(1)),
                              static_cast<int>(select.integer(2)),
                              static_cast<int>(select.integer(3)),
                              static_cast<int>(select.integer(4))});
    }
    // SQL grouped by the stored text, so the list is ordered here by byte value taken as unsigned;
    // characters above 127 then sort after ASCII, not before it as signed char would.
    std::sort(characters.begin(), characters.end(), [](const auto& a, const auto& b) {
        return static_cast<unsigned char>(a.character) < static_cast<unsigned char>(b.character);
    });
    return characters;
}

// Kept in the query's order: most frequent first.
std::vector<Confusion> readConfusions(sqlite::Connection& db) {
    std::vector<Confusion> confusions;
    sqlite::Statement select(db, kConfusionsSql);
    while (select.step()) {
        confusions.push_back({characterOf(select.text(0)), characterOf(select.text(1)),
                              static_cast<int>(select.integer(2))});
    }
    return confusions;
}

// Writes one CSV section with CRLF line ends: the table's name, a header of column names, one line
// per row with each cell converted by cp1252FromUtf8 and quoted through csvField, then a blank
// line that closes the section.
void exportTable(sqlite::Connection& db, const std::string& table, std::string& csv) {
    // A table name cannot be bound as a parameter, so it is joined into the SQL; only names from
    // kExportedTables reach this.
    sqlite::Statement select(db, ("SELECT * FROM " + table).c_str());
    csv += table + "\r\n";
    for (int column = 0; column < select.columns(); ++column) {
        csv += (column > 0 ? "," : "") + csvField(select.columnName(column));
    }
    csv += "\r\n";
    while (select.step()) {
        for (int column = 0; column < select.columns(); ++column) {
            csv += (column > 0 ? "," : "") + csvField(cp1252FromUtf8(select.text(column)));
        }
        csv += "\r\n";
    }
    csv += "\r\n";
}

}  // namespace

// Newest first, with id ordering runs that share a started_at; limit is bound as a parameter.
std::vector<PracticeRun> SqlitePracticeStore::latestRuns(int limit) {
    std::vector<PracticeRun> runs;
    attempt([&](sqlite::Connection& db) {
        const std::string sql = std::string("SELECT ") + kRunColumns +
                                " FROM runs ORDER BY started_at DESC, id DESC LIMIT ?1";
        sqlite::Statement select(db, sql.c_str());
        select.bind(1, limit);
        while (select.step()) {
            runs.push_back(readRun(select));
        }
        // A second pass, once the select has returned every run, adds each run's echo answers with
        // one query per run, using the id readRun set.
        for (PracticeRun& run : runs) {
            readEchoAnswers(db, run);
        }
    });
    return runs;
}

// Same order as latestRuns; key sittings have no echo answers to add.
std::vector<KeySitting> SqlitePracticeStore::latestKeySittings(int limit) {
    std::vector<KeySitting> sittings;
    attempt([&](sqlite::Connection& db) {
        const std::string sql = std::string("SELECT ") + kKeySittingColumns +
                                " FROM key_sittings ORDER BY started_at DESC, id DESC LIMIT ?1";
        sqlite::Statement select(db, sql.c_str());
        select.bind(1, limit);
        while (select.step()) {
            sittings.push_back(readKeySitting(select));
        }
    });
    return sittings;
}

PracticeProgress SqlitePracticeStore::progress() {
    PracticeProgress progress;
    attempt([&](sqlite::Connection& db) {
        // One read transaction, so that the three parts agree while another program writes.
        db.execute("BEGIN");
        try {
            // All three reads finish before progress is assigned, so a throw from any of them
            // leaves progress at its default while the transaction is rolled back.
            progress = {readDays(db), readCharacters(db), readConfusions(db)};
        } catch (...) {
            db.execute("ROLLBACK");
            throw;
        }
        db.execute("COMMIT");
    });
    return progress;
}

std::string SqlitePracticeStore::exportCsv() {
    std::string csv;
    attempt([&](sqlite::Connection& db) {
        // One read transaction, so that the sections agree while another program writes; and
        // the text handed out only once every table was read, so that a failed read never
        // passes for a whole export.
        std::string whole;
        db.execute("BEGIN");
        try {
            for (const char* table : kExportedTables) {
                // Sections come out in kExportedTables order.
                exportTable(db, table, whole);
            }
        } catch (...) {
            db.execute("ROLLBACK");
            throw;
        }
        db.execute("COMMIT");
        // Reached only after COMMIT returns, so a throwing COMMIT also leaves csv empty.
        csv = std::move(whole);
    });
    return csv;
}

}  // namespace blinkora
