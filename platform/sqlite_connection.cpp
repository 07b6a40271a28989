/*
 * Wraps the SQLite C interface in owning types that turn every result other than OK into a thrown
 * Failure carrying the extended code and SQLite's message. A Connection owns the database handle.
 * Statements prepared on it keep a reference to it and read their error messages through it, so
 * the Connection must outlive them. A Transaction runs BEGIN IMMEDIATE when made and ROLLBACK when
 * destroyed unless commit() ran. A Statement is driven by step(), and run() and reset() make it
 * ready for reuse.
 */
#include "platform/sqlite_connection.h"

#include <sqlite3.h>

namespace blinkora::sqlite {
namespace {

// The connection's message describes its last failure in detail; without a handle only the generic
// text for the code is available.
[[noreturn]] void fail(sqlite3* db, int code) {
    throw Failure(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void check(sqlite3* db, int code) {
    if (code != SQLITE_OK) {
        fail(db, code);
    }
}

}  // namespace

bool Failure::damaged() const {
    // The primary code sits in the low byte of an extended code, so, for example, SQLITE_CORRUPT |
    // (1 << 8) still counts as damaged.
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Failure::full() const {
    return (code_ & 0xff) == SQLITE_FULL;
}

Connection::Connection(const std::string& path, bool create) {
    // NOFOLLOW refuses a path that is a symbolic link; EXRESCODE makes every result code extended,
    // which damaged() and full() mask down.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) |
                      SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // The message is read before closing, because sqlite3_open_v2 can hand back a handle even
        // when it fails and the message lives in that handle.
        const Failure failure(code, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        sqlite3_close(db_);
        db_ = nullptr;
        throw failure;
    }
}

Connection::~Connection() {
    // The _v2 form defers the close while statements on this connection are still unfinalised.
    sqlite3_close_v2(db_);
}

void Connection::execute(const char* sql) {
    check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

std::int64_t Connection::integer(const char* sql) {
    Statement statement(*this, sql);
    // A query with no rows yields 0, and so does a NULL first column.
    return statement.step() ? statement.integer(0) : 0;
}

bool Connection::readOnly() const {
    // sqlite3_db_readonly gives -1 when there is no database named main, so only 1 counts as
    // read-only.
    return sqlite3_db_readonly(db_, "main") == 1;
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

Statement::Statement(Connection& connection, const char* sql) : connection_(connection) {
    // A length of -1 reads sql up to its terminating zero; only its first statement is prepared.
    check(connection.handle(),
          sqlite3_prepare_v2(connection.handle(), sql, -1, &statement_, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(connection_.handle(), sqlite3_bind_int64(statement_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(connection_.handle(), sqlite3_bind_double(statement_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may end right after this
    // call.
    check(connection_.handle(), sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                                    SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bindNull(int index) {
    check(connection_.handle(), sqlite3_bind_null(statement_, index));
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // Resetting before the throw leaves the statement ready to be stepped again once the caller
    // catches the Failure.
    sqlite3_reset(statement_);
    fail(connection_.handle(), sqlite3_extended_errcode(connection_.handle()));
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(statement_);
    // Clearing sets every parameter back to NULL, so a parameter left unbound on the next run is
    // NULL rather than the previous value.
    sqlite3_clear_bindings(statement_);
}

int Statement::columns() const {
    return sqlite3_column_count(statement_);
}

const char* Statement::columnName(int column) const {
    return sqlite3_column_name(statement_, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_, column);
    if (bytes == nullptr) {
        return {};
    }
    // Calling column_bytes after column_text counts the UTF-8 bytes, so embedded zero bytes are
    // kept.
    return {reinterpret_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    // If the lock is not granted within the busy timeout this throws, no Transaction exists, and
    // nothing is rolled back.
    connection_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (open_) {
        // The result is not checked, because a destructor may be running while an exception
        // unwinds.
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    // If COMMIT throws, open_ stays true and the destructor rolls back.
    connection_.execute("COMMIT");
    open_ = false;
}

}  // namespace blinkora::sqlite
