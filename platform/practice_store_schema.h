#pragma once

#include <cstdint>

#include "platform/sqlite_connection.h"

namespace blinkora {

// The practice store's layout in SQLite. The file is marked as Blinkora's by its
// application_id, and its layout version is its user_version.
inline constexpr std::int64_t kPracticeStoreApplicationId = 0x426c6b72;  // "Blkr"
inline constexpr std::int64_t kPracticeStoreVersion = 2;

// Creates the current layout in an empty database, or brings an older one up to date, in one
// transaction; a second program doing the same at once waits and then finds it done. Throws
// sqlite::Failure. The caller has checked that the file is Blinkora's and not newer.
void prepareSchema(sqlite::Connection& connection);

}  // namespace blinkora
