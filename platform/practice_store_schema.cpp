#include "platform/practice_store_schema.h"

#include <string>

namespace blinkora {
namespace {

// Each character's result is kept in three strings of equal length, one cell per character
// sent or typed, groups separated by a space in all three: cells_sent (' ' where nothing was
// sent: an extra character, a split one's further characters), cells_typed (' ' where nothing
// was typed: a missed character, those run together after the first) and cells_marks (R right,
// W wrong, M missed, E extra, T ran together, S split). The day_ tables sum the runs per day, so
// that progress over a year is read at once.
constexpr const char* kCreateVersion2 = R"sql(
CREATE TABLE runs(
    id INTEGER PRIMARY KEY,
    started_at TEXT NOT NULL,
    duration_ms INTEGER NOT NULL,
    window TEXT NOT NULL,
    mode TEXT NOT NULL,
    set_name TEXT NOT NULL,
    koch_lesson INTEGER,
    speed_wpm INTEGER NOT NULL,
    space TEXT NOT NULL,
    groups_sent TEXT NOT NULL,
    typed TEXT NOT NULL,
    right_count INTEGER NOT NULL,
    wrong_count INTEGER NOT NULL,
    missed_count INTEGER NOT NULL,
    extra_count INTEGER NOT NULL,
    cells_sent TEXT NOT NULL,
    cells_typed TEXT NOT NULL,
    cells_marks TEXT NOT NULL,
    material TEXT NOT NULL DEFAULT 'groups',
    timing TEXT,
    character_wpm REAL,
    overall_wpm REAL
);
CREATE INDEX runs_by_start ON runs(started_at);
CREATE TABLE echo_answers(
    run_id INTEGER NOT NULL REFERENCES runs(id),
    group_index INTEGER NOT NULL,
    plays INTEGER NOT NULL,
    answered_right INTEGER NOT NULL,
    answer_ms INTEGER NOT NULL,
    PRIMARY KEY(run_id, group_index)
) WITHOUT ROWID;
CREATE TABLE day_characters(
    day TEXT NOT NULL,
    character TEXT NOT NULL,
    sent INTEGER NOT NULL,
    right_count INTEGER NOT NULL,
    PRIMARY KEY(day, character)
) WITHOUT ROWID;
CREATE TABLE day_confusions(
    day TEXT NOT NULL,
    sent TEXT NOT NULL,
    typed TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY(day, sent, typed)
) WITHOUT ROWID;
CREATE TABLE settings(
    window TEXT NOT NULL,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY(window, name)
) WITHOUT ROWID;
)sql";

constexpr const char* kKeySittings = R"sql(
CREATE TABLE key_sittings(
    id INTEGER PRIMARY KEY,
    started_at TEXT NOT NULL,
    duration_ms INTEGER NOT NULL,
    target TEXT NOT NULL,
    keyed TEXT NOT NULL,
    wpm REAL NOT NULL,
    unit_ms REAL NOT NULL,
    dot_ms REAL NOT NULL,
    dash_ms REAL NOT NULL,
    dash_to_dot REAL NOT NULL,
    mark_gap_ms REAL NOT NULL,
    char_gap_ms REAL NOT NULL,
    word_gap_ms REAL NOT NULL
);
CREATE INDEX key_sittings_by_start ON key_sittings(started_at);
)sql";

// Version 1 kept runs without their material and timing, and no key sittings.
constexpr const char* kVersion1To2 = R"sql(
ALTER TABLE runs ADD COLUMN material TEXT NOT NULL DEFAULT 'groups';
ALTER TABLE runs ADD COLUMN timing TEXT;
ALTER TABLE runs ADD COLUMN character_wpm REAL;
ALTER TABLE runs ADD COLUMN overall_wpm REAL;
)sql";

void setVersion(sqlite::Connection& connection, std::int64_t version) {
    // PRAGMA takes no parameters; the value is this program's own constant.
    connection.execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

}  // namespace

void prepareSchema(sqlite::Connection& connection) {
    sqlite::Transaction transaction(connection);
    const std::int64_t version = connection.integer("PRAGMA user_version");
    if (version == 0) {
        connection.execute(
            ("PRAGMA application_id = " + std::to_string(kPracticeStoreApplicationId)).c_str());
        connection.execute(kCreateVersion2);
        connection.execute(kKeySittings);
    } else if (version == 1) {
        connection.execute(kVersion1To2);
        connection.execute(kKeySittings);
    }
    if (version != kPracticeStoreVersion) {
        setVersion(connection, kPracticeStoreVersion);
    }
    transaction.commit();
}

}  // namespace blinkora
