/*
 * Wraps one prepared SQLite statement so that it is compiled once and run many times. Each use
 * binds parameters, steps, reads the columns of the current row and resets. The object owns the
 * handle, which a move passes on, and finalizes it when destroyed.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    error_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (error_ != SQLITE_OK) {
        // Read before a further call on the connection can replace the message.
        errorMessage_ = sqlite3_errmsg(db);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    Finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      error_(other.error_),
      errorMessage_(std::move(other.errorMessage_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        Finalize();
        statement_ = std::exchange(other.statement_, nullptr);
        error_ = other.error_;
        errorMessage_ = std::move(other.errorMessage_);
    }
    return *this;
}

void SqliteStatement::Bind(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty view still points at a real empty text.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

int SqliteStatement::Step() {
    return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE;
}

void SqliteStatement::Reset() {
    if (statement_) {
        sqlite3_reset(statement_);
        // sqlite3_reset keeps the bindings, so they are cleared separately; otherwise pointers to
        // the caller's text would stay bound past its lifetime.
        sqlite3_clear_bindings(statement_);
    }
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(statement_);
    // Null makes a second Finalize, or the destructor after it, a no-op.
    statement_ = nullptr;
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Asked after sqlite3_column_text, which may convert the value to UTF-8 and so change its
    // length. The view points into SQLite's memory and ends with the next step or reset.
    int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

double SqliteStatement::ColumnReal(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::ColumnBytes(int column) const {
    // SQLite returns null for a zero-length blob, which becomes an empty view here.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view();
}

}  // namespace engine
