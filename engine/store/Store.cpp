#include "engine/store/Store.h"

#include <sqlite3.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/StoreStatements.h"

namespace engine {
namespace {

Store* installed = nullptr;

}  // namespace

Store::Store(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), statements_(std::make_unique<StoreStatements>(db)) {}

Store::~Store() {
    Close();
    if (installed == this) {
        installed = nullptr;
    }
}

void Store::Close() {
    if (!db_) {
        return;
    }
    statements_.reset();
    // Closing the last connection folds the write-ahead log back into the database file.
    if (sqlite3_close(db_) != SQLITE_OK) {
        Log::Error("Store: closing \"" + path_ + "\" failed: " + sqlite3_errmsg(db_));
    }
    db_ = nullptr;
}

bool Store::HasKey(std::string_view key) const {
    if (!db_) {
        return false;
    }
    SqliteStatement& has = statements_->has;
    StatementUse use(has);
    has.Bind(1, key);
    return StepRead(has, key) == SQLITE_ROW;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    if (!db_) {
        return defaultValue;
    }
    SqliteStatement& get = statements_->get;
    StatementUse use(get);
    get.Bind(1, key);
    if (StepRead(get, key) != SQLITE_ROW || get.ColumnType(0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    std::int64_t value = get.ColumnInt(0);
    // Only an edited file holds a wider number; reading it as absent beats wrapping it.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!db_) {
        return std::string(defaultValue);
    }
    SqliteStatement& get = statements_->get;
    StatementUse use(get);
    get.Bind(1, key);
    if (StepRead(get, key) != SQLITE_ROW) {
        return std::string(defaultValue);
    }
    switch (get.ColumnType(0)) {
        case SQLITE_TEXT:
            return std::string(get.ColumnText(0));
        case SQLITE_INTEGER:
            return std::to_string(get.ColumnInt(0));
        default:
            return std::string(defaultValue);
    }
}

bool Store::SetInt(std::string_view key, int value) {
    if (!db_) {
        return ReportWriteFailure("write", key, SQLITE_MISUSE);
    }
    SqliteStatement& set = statements_->set;
    StatementUse use(set);
    set.Bind(1, key);
    set.Bind(2, static_cast<std::int64_t>(value));
    return FinishWrite(set, "write", key);
}

bool Store::SetString(std::string_view key, std::string_view value) {
    if (!db_) {
        return ReportWriteFailure("write", key, SQLITE_MISUSE);
    }
    SqliteStatement& set = statements_->set;
    StatementUse use(set);
    set.Bind(1, key);
    set.Bind(2, value);
    return FinishWrite(set, "write", key);
}

bool Store::DeleteKey(std::string_view key) {
    if (!db_) {
        return ReportWriteFailure("delete", key, SQLITE_MISUSE);
    }
    SqliteStatement& remove = statements_->remove;
    StatementUse use(remove);
    remove.Bind(1, key);
    return FinishWrite(remove, "delete", key);
}

bool Store::DeleteAll() {
    if (!db_) {
        return ReportWriteFailure("delete", "every key", SQLITE_MISUSE);
    }
    SqliteStatement& removeAll = statements_->removeAll;
    StatementUse use(removeAll);
    return FinishWrite(removeAll, "delete", "every key");
}

int Store::StepRead(SqliteStatement& statement, std::string_view key) const {
    int code = statement.Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("Store: could not read \"" + std::string(key) + "\" from \"" + path_ +
                   "\": " + sqlite3_errmsg(db_));
    }
    return code;
}

bool Store::FinishWrite(SqliteStatement& statement, std::string_view what, std::string_view key) {
    int code = statement.Step();
    if (code != SQLITE_DONE) {
        return ReportWriteFailure(what, key, code);
    }
    if (onCommit_) {
        onCommit_();
    }
    return true;
}

bool Store::ReportWriteFailure(std::string_view what, std::string_view key, int code) const {
    std::string reason = db_ ? sqlite3_errmsg(db_) : "the store is closed";
    if (db_ && reason == "not an error") {
        reason = sqlite3_errstr(code);
    }
    Log::Error("Store: could not " + std::string(what) + " \"" + std::string(key) + "\" in \"" +
               path_ + "\": " + reason);
    return false;
}

Store& Store::Current() {
    if (installed) {
        return *installed;
    }
    static std::unique_ptr<Store> standIn = [] {
        Log::Warning("Store: none installed; using a temporary in-memory store");
        return OpenInMemory();
    }();
    return *standIn;
}

Store::Scope::Scope(Store& store) : previous_(installed) {
    installed = &store;
}

Store::Scope::~Scope() {
    installed = previous_;
}

}  // namespace engine
