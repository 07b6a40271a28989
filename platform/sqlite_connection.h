#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace blinkora::sqlite {

// A failed SQLite call: the result code (extended) and SQLite's own message.
class Failure : public std::exception {
public:
    Failure(int code, std::string message) : code_(code), message_(std::move(message)) {}
    int code() const { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }
    // The file is no SQLite database, or one damaged: it must be left as it is.
    bool damaged() const;
    bool full() const;

private:
    int code_;
    std::string message_;
};

// One connection, closed on destruction. Not shared between threads.
class Connection {
public:
    // Opens (and with `create`, creates) the file; throws Failure.
    Connection(const std::string& path, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs statements without parameters or results; throws Failure.
    void execute(const char* sql);
    // The first column of the first row of a statement without parameters.
    std::int64_t integer(const char* sql);
    bool readOnly() const;
    std::int64_t lastInsertId() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement. Parameters are bound by position from 1; text is bound as given
// (UTF-8). Columns count from 0.
class Statement {
public:
    Statement(Connection& connection, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindNull(int index);
    template <typename T>
    Statement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }

    // Steps once: true while there is a row. Throws Failure.
    bool step();
    // Steps a statement that returns no rows, then makes it ready to run again.
    void run();
    void reset();

    int columns() const;
    const char* columnName(int column) const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// A write transaction taken at once (BEGIN IMMEDIATE), so that two programs writing the same
// file queue on the busy timeout instead of failing half-way. Rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace blinkora::sqlite
