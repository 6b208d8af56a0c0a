// Opening the store: configuring the connection and refusing a database that cannot be trusted
// with the player's progress.
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreStatements.h"

namespace engine {
namespace {

constexpr const char* kInMemoryPath = ":memory:";
// Long enough to ride out another connection's checkpoint, short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 2000;

struct SqlOutcome {
    int code = SQLITE_OK;
    std::string text;  // the first column of the first row, or the error message
};

SqlOutcome RunOnce(sqlite3* db, const char* sql) {
    SqliteStatement statement(db, sql);
    if (!statement.prepared()) {
        return {statement.error(), statement.errorMessage()};
    }
    int code = statement.Step();
    if (code == SQLITE_ROW) {
        return {SQLITE_OK, std::string(statement.ColumnText(0))};
    }
    if (code == SQLITE_DONE) {
        return {};
    }
    return {code, sqlite3_errmsg(db)};
}

// Empty when every page reads back sound. The store is tiny, so the full scan costs nothing.
std::string FindDamage(sqlite3* db) {
    // The first problem is enough to refuse the file, and keeps the report to one line.
    SqlOutcome check = RunOnce(db, "PRAGMA quick_check(1)");
    if (check.code != SQLITE_OK) {
        return check.text;
    }
    if (check.text == "ok") {
        return {};
    }
    std::replace(check.text.begin(), check.text.end(), '\n', ' ');
    return "the database is damaged (" + check.text + ")";
}

// Empty when there is no prefs table yet or it has the layout this store writes. A table of
// another shape (say, with a typed value column that would turn "1" into 1) is not ours.
std::string CheckPrefsLayout(sqlite3* db) {
    SqliteStatement columns(db, "SELECT name, type, pk FROM pragma_table_info('prefs')");
    if (!columns.prepared()) {
        return columns.errorMessage();
    }
    std::string layout;
    int code;
    while ((code = columns.Step()) == SQLITE_ROW) {
        layout += std::string(columns.ColumnText(0)) + ":" + std::string(columns.ColumnText(1)) +
                  ":" + std::to_string(columns.ColumnInt(2)) + ";";
    }
    if (code != SQLITE_DONE) {
        return sqlite3_errmsg(db);
    }
    if (!layout.empty() && layout != "key:TEXT:1;value::0;") {
        return "its prefs table has a different layout";
    }
    return {};
}

// Checks that only read, so that a file that is refused is left exactly as it was found.
std::string CheckBeforeChanging(sqlite3* db, bool inMemory) {
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
        return "the file is read-only";
    }
    // The first statement to read the file, so a file that is not a database is caught here.
    if (std::string damage = FindDamage(db); !damage.empty()) {
        return damage;
    }
    return CheckPrefsLayout(db);
}

// Empty when the connection is ready for use, else why it is not.
std::string Configure(sqlite3* db, const std::string& path, bool inMemory) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (std::string refused = CheckBeforeChanging(db, inMemory); !refused.empty()) {
        return refused;
    }
    SqlOutcome mode = RunOnce(db, "PRAGMA journal_mode = WAL");
    if (mode.code != SQLITE_OK) {
        return mode.text;
    }
    if (!inMemory && mode.text != "wal") {
        Log::Warning("Store: \"" + path + "\" cannot use a write-ahead log; journal mode is " +
                     mode.text);
    }
    // FULL makes each commit reach the disk before the write returns.
    for (const char* sql : {"PRAGMA synchronous = FULL",
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                            "value NOT NULL) WITHOUT ROWID",
                            // Taking the write lock once proves that saves will work; a read-only
                            // folder or file system would otherwise show only at the first save.
                            "BEGIN IMMEDIATE", "ROLLBACK"}) {
        if (SqlOutcome outcome = RunOnce(db, sql); outcome.code != SQLITE_OK) {
            return outcome.text;
        }
    }
    return {};
}

}  // namespace

StoreOpened Store::OpenDatabase(const std::string& path, bool inMemory) {
    auto failure = [&](const std::string& reason) {
        return StoreOpened{nullptr, "Could not open the store at \"" + path + "\": " + reason};
    };
    if (path.empty()) {
        return failure("no file name given");
    }
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return failure(reason);
    }
    std::string reason = Configure(db, path, inMemory);
    if (!reason.empty()) {
        sqlite3_close(db);
        return failure(reason);
    }
    std::unique_ptr<Store> store(new Store(db, path));
    if (const SqliteStatement* failed = store->statements_->Failed()) {
        return failure(failed->errorMessage());
    }
    return {std::move(store), {}};
}

StoreOpened Store::Open(const std::string& path) {
    if (path == kInMemoryPath) {
        return OpenDatabase(path, true);
    }
    return OpenDatabase(path, false);
}

std::unique_ptr<Store> Store::OpenInMemory() {
    StoreOpened opened = OpenDatabase(kInMemoryPath, true);
    if (!opened) {
        // Only running out of memory gets here; there is nothing left to fall back on.
        throw std::runtime_error(opened.error);
    }
    return std::move(opened.store);
}

StoreWithFallback Store::OpenOrFallback(const std::string& path) {
    StoreOpened opened = Open(path);
    if (opened) {
        return {std::move(opened.store), true, {}};
    }
    std::string message = opened.error + ". Progress will not be kept this session.";
    Log::Warning(message);
    return {OpenInMemory(), false, message};
}

}  // namespace engine
