#pragma once
// A prepared SQLite statement kept for reuse. Parameters are always bound, never spliced into
// the SQL text.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    /// Prepares `sql` once for repeated use; `error()` and `errorMessage()` tell why it failed.
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    int error() const { return error_; }
    const std::string& errorMessage() const { return errorMessage_; }

    /// The bound text must outlive the step; Reset() lets go of it.
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t value);
    /// One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    /// Makes the statement ready for the next use and drops its bound values.
    void Reset();
    void Finalize();

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string_view ColumnText(int column) const;
    double ColumnReal(int column) const;
    /// The bytes of a blob (or of a text) as stored.
    std::string_view ColumnBytes(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int error_ = 0;
    std::string errorMessage_;
};

/// Resets a statement when the scope that used it ends, whichever way it ends.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    SqliteStatement& statement_;
};

}  // namespace engine
