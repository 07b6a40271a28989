#pragma once

#include <cstdint>

#include "engine/practice/practice_store.h"
#include "platform/sqlite_connection.h"

namespace blinkora {

// Rows of the practice store: writing a run or a key sitting inside the caller's transaction
// (with the day's sums), and reading them back from a statement that selects kRunColumns or
// kKeySittingColumns. Throw sqlite::Failure.
std::int64_t insertRun(sqlite::Connection& db, const PracticeRun& run);
std::int64_t insertKeySitting(sqlite::Connection& db, const KeySitting& sitting);

extern const char* const kRunColumns;
extern const char* const kKeySittingColumns;
// A run without its echo answers, which readEchoAnswers adds.
PracticeRun readRun(const sqlite::Statement& row);
void readEchoAnswers(sqlite::Connection& db, PracticeRun& run);
KeySitting readKeySitting(const sqlite::Statement& row);

}  // namespace blinkora
