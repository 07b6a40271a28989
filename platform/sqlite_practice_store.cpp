/*
 * Keeps practice runs, key sittings and per-window settings in an SQLite file, and refuses to
 * touch a file that is not its own. The constructor runs open(), which checks the folder, the file
 * header, SQLite's quick check, the application id and the version before it keeps the connection.
 * A refusal at any of these steps leaves problem_ set and no connection. Every later read or write
 * goes through attempt(), which turns a thrown Failure into problem_ through failed() and, after a
 * success, sets problem_ back to openProblem_. Writes are skipped while openProblem_ is non-empty,
 * so a read-only file is still read but never written.
 */
#include "platform/sqlite_practice_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/practice_store_rows.h"
#include "platform/practice_store_schema.h"
#include "platform/store_text.h"

namespace blinkora {
namespace {

namespace fs = std::filesystem;

// Creates each missing folder on the way with mode 0700: progress is the learner's own.
std::string createFolder(const fs::path& folder) {
    // The path is built from its root one part at a time, so /a/b tries "/", "/a" and "/a/b".
    // EEXIST counts as success, so existing folders keep their own mode.
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot create the folder " + partial.string() + ": " + std::strerror(errno);
        }
    }
    return {};
}

// An existing, non-empty file must start as every SQLite database does before SQLite is let
// near it.
bool looksLikeSqlite(const std::string& path) {
    std::error_code error;
    // A missing or empty file is passed on for SQLite to create or fill.
    if (!fs::exists(path, error) || fs::file_size(path, error) == 0) {
        return true;
    }
    static constexpr char kHeader[16] = "SQLite format 3";  // with its terminating zero
    char start[16] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(start, sizeof start);
    // A file shorter than 16 bytes, or with any other start, is refused.
    return file.gcount() == sizeof start && std::memcmp(start, kHeader, sizeof start) == 0;
}

std::string quickCheck(sqlite::Connection& connection) {
    sqlite::Statement check(connection, "PRAGMA quick_check");
    // quick_check returns the single row "ok" only when it finds nothing wrong; no row at all
    // yields an empty string, which open() also treats as damage.
    return check.step() ? check.text(0) : std::string();
}

}  // namespace

SqlitePracticeStore::SqlitePracticeStore(std::string path) : path_(std::move(path)) {
    try {
        open();
    } catch (const sqlite::Failure& failure) {
        failed(failure);
    }
    // Later successes restore problem_ to this value instead of clearing it, so a lasting
    // condition such as read-only stays reported.
    openProblem_ = problem_;
}

SqlitePracticeStore::~SqlitePracticeStore() = default;

void SqlitePracticeStore::open() {
    // An empty path means no folder could be chosen for the store.
    if (path_.empty()) {
        problem_ = "there is no folder for it (neither XDG_DATA_HOME nor HOME is set)";
        return;
    }
    problem_ = createFolder(fs::path(path_).parent_path());
    if (!problem_.empty()) {
        return;
    }
    if (!looksLikeSqlite(path_)) {
        problem_ = path_ + " is not Blinkora's practice store; it is left as it is";
        return;
    }
    auto connection = std::make_unique<sqlite::Connection>(path_, true);
    // The timeout is set before the first statement, so the quick check and schema work also wait
    // out another program's transaction.
    sqlite3_busy_timeout(connection->handle(), kBusyMs);
    if (quickCheck(*connection) != "ok") {
        problem_ = path_ + " is damaged; it is left as it is";
        return;
    }
    const std::int64_t applicationId = connection->integer("PRAGMA application_id");
    const std::int64_t tables = connection->integer("SELECT count(*) FROM sqlite_schema");
    // A foreign application id is accepted only for a blank database: id 0 with no tables. Id 0
    // with 3 tables belongs to another program and is refused.
    if (applicationId != kPracticeStoreApplicationId && (applicationId != 0 || tables != 0)) {
        problem_ = path_ + " is not Blinkora's practice store; it is left as it is";
        return;
    }
    if (connection->integer("PRAGMA user_version") > kPracticeStoreVersion) {
        problem_ = path_ + " was written by a newer version of Blinkora";
        return;
    }
    // The connection is kept even when the file is read-only, so that reads keep working.
    connection_ = std::move(connection);
    if (connection_->readOnly()) {
        problem_ = path_ + " is read-only";
        return;
    }
    // Both of these write, so they come after the read-only check. A Failure they throw reaches
    // the constructor's catch and goes through failed().
    connection_->execute("PRAGMA journal_mode = WAL");
    prepareSchema(*connection_);
}

void SqlitePracticeStore::failed(const sqlite::Failure& failure) {
    if (failure.damaged()) {
        // Once the connection is dropped, every later attempt() returns false without touching the
        // file.
        connection_.reset();  // never written again
        problem_ = path_ + " is damaged; it is left as it is";
    } else if (failure.full()) {
        problem_ = "the disk is full (" + path_ + ")";
    } else {
        problem_ = path_ + ": " + failure.what();
    }
}

bool SqlitePracticeStore::attempt(const std::function<void(sqlite::Connection&)>& work) {
    if (connection_ == nullptr) {
        return false;
    }
    try {
        work(*connection_);
        problem_ = openProblem_;
        return true;
    } catch (const sqlite::Failure& failure) {
        failed(failure);
        return false;
    }
}

std::int64_t SqlitePracticeStore::addRun(const PracticeRun& run) {
    std::int64_t id = 0;
    // When opening found a problem, this returns 0 without touching the file.
    if (!openProblem_.empty()) {
        return 0;
    }
    attempt([&](sqlite::Connection& db) {
        sqlite::Transaction transaction(db);
        id = insertRun(db, run);
        transaction.commit();
    });
    // A failing attempt sets problem_, and the Transaction's destructor has already rolled the
    // insert back, so the id is discarded.
    return problem_.empty() ? id : 0;
}

std::int64_t SqlitePracticeStore::addKeySitting(const KeySitting& sitting) {
    std::int64_t id = 0;
    if (!openProblem_.empty()) {
        return 0;
    }
    attempt([&](sqlite::Connection& db) {
        sqlite::Transaction transaction(db);
        id = insertKeySitting(db, sitting);
        transaction.commit();
    });
    return problem_.empty() ? id : 0;
}

StoredSettings SqlitePracticeStore::settings(const std::string& window) {
    StoredSettings settings;
    // Unlike the writes, this read runs even when openProblem_ is set. If it fails partway, the
    // settings read so far are returned.
    attempt([&](sqlite::Connection& db) {
        sqlite::Statement select(db, "SELECT name, value FROM settings WHERE window = ?1");
        select.bind(1, utf8FromCp1252(window));
        while (select.step()) {
            settings[cp1252FromUtf8(select.text(0))] = cp1252FromUtf8(select.text(1));
        }
    });
    return settings;
}

void SqlitePracticeStore::saveSettings(const std::string& window, const StoredSettings& settings) {
    if (!openProblem_.empty()) {
        return;
    }
    attempt([&](sqlite::Connection& db) {
        sqlite::Transaction transaction(db);
        // One prepared statement serves every entry. run() resets it and clears its bindings after
        // each, and an existing name has its value replaced.
        sqlite::Statement upsert(db,
                                 "INSERT INTO settings(window, name, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(window, name) DO UPDATE SET value = excluded.value");
        for (const auto& [name, value] : settings) {
            upsert.bind(1, utf8FromCp1252(window))
                .bind(2, utf8FromCp1252(name))
                .bind(3, utf8FromCp1252(value))
                .run();
        }
        // Either all the entries are committed together, or none are if any of them throws.
        transaction.commit();
    });
}

}  // namespace blinkora
