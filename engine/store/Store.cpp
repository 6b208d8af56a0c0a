/*
 * Reads and writes keys through prepared statements on one SQLite connection that the store owns.
 * Each read or write checks that the connection is open, borrows a statement under a StatementUse,
 * binds its parameters and steps it through StepRead or FinishWrite, which log failures. The
 * statements are shared between calls and reset after each use, so results are copied out before
 * returning. Commit runs ApplyWrite for the entries of a batch between BEGIN and COMMIT, and the
 * commit listener is called only when no transaction is open.
 */
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <limits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/StoreStatements.h"

namespace engine {
Store::Store(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), statements_(std::make_unique<StoreStatements>(db)) {}

Store::~Store() {
    Close();
    ServiceSlot<Store>::Forget(this);
}

void Store::Close() {
    if (!db_) {
        return;
    }
    // SQLite refuses to close a connection that still has unfinalized statements, so they go
    // first. Afterwards statements_ is null, which is why the other methods test db_ before using
    // it.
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
    // The type is checked because SQLite would convert: a stored text "12" gives the default here,
    // not 12.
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

// A stored integer 42 reads as the text "42", while a real or a blob gives the default. The text
// is copied into the result before the statement is reset, which ends the column view.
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

StoredValue Store::Read(std::string_view key) const {
    StoredValue value;
    if (!db_) {
        return value;
    }
    SqliteStatement& get = statements_->get;
    StatementUse use(get);
    get.Bind(1, key);
    if (StepRead(get, key) != SQLITE_ROW) {
        return value;
    }
    switch (get.ColumnType(0)) {
        case SQLITE_INTEGER:
            value.kind = StoredValue::Kind::Integer;
            value.integer = get.ColumnInt(0);
            break;
        case SQLITE_FLOAT:
            value.kind = StoredValue::Kind::Real;
            value.real = get.ColumnReal(0);
            break;
        case SQLITE_BLOB:
            value.kind = StoredValue::Kind::Blob;
            value.bytes = std::string(get.ColumnBytes(0));
            break;
        default:
            // NOT NULL in the table: anything else is text.
            value.kind = StoredValue::Kind::Text;
            value.bytes = std::string(get.ColumnText(0));
            break;
    }
    return value;
}

bool Store::SetInt(std::string_view key, int value) {
    if (!db_) {
        // With db_ null the log says that the store is closed, whatever code is passed, and the
        // result is false.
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

bool Store::CopyValue(std::string_view from, std::string_view to) {
    if (!db_) {
        return ReportWriteFailure("write", to, SQLITE_MISUSE);
    }
    SqliteStatement& copy = statements_->copy;
    StatementUse use(copy);
    copy.Bind(1, from);
    copy.Bind(2, to);
    // A missing source key is no SQLite error: the statement completes with no row changed, so the
    // count tells the cases apart.
    return FinishWrite(copy, "write", to) && sqlite3_changes(db_) > 0;
}

// Runs inside the transaction that Commit opened and relies on its check that the store is open.
// Bound text is not copied, so the batch must stay alive through the step.
bool Store::ApplyWrite(const StoreWrite& write) {
    if (std::holds_alternative<StoreWrite::Removal>(write.value)) {
        SqliteStatement& remove = statements_->remove;
        StatementUse use(remove);
        remove.Bind(1, write.key);
        return FinishWrite(remove, "delete", write.key);
    }
    SqliteStatement& set = statements_->set;
    StatementUse use(set);
    set.Bind(1, write.key);
    if (const int* number = std::get_if<int>(&write.value)) {
        set.Bind(2, static_cast<std::int64_t>(*number));
    } else {
        set.Bind(2, std::get<std::string>(write.value));
    }
    return FinishWrite(set, "write", write.key);
}

// Stops at the first failure and rolls back: if the second of three writes fails, the third is not
// tried and the first is undone. An empty batch still runs BEGIN and COMMIT and so notifies the
// listener.
bool Store::Commit(const StoreBatch& batch) {
    if (!db_) {
        return ReportWriteFailure("write", "a batch of keys", SQLITE_MISUSE);
    }
    {
        StatementUse use(statements_->begin);
        if (!FinishWrite(statements_->begin, "begin a batch for", "a batch of keys")) {
            return false;
        }
    }
    bool applied = true;
    for (const StoreWrite& write : batch.writes()) {
        if (!ApplyWrite(write)) {
            applied = false;
            break;
        }
    }
    if (applied) {
        StatementUse use(statements_->commit);
        if (FinishWrite(statements_->commit, "commit", "a batch of keys")) {
            return true;
        }
    }
    // A failed COMMIT may have ended the transaction already; then this rollback is a no-op.
    if (!sqlite3_get_autocommit(db_)) {
        StatementUse use(statements_->rollback);
        statements_->rollback.Step();
    }
    return false;
}

// SQLITE_DONE means that there is no row and is not logged. An error is logged, and the callers
// then treat the key as absent.
int Store::StepRead(SqliteStatement& statement, std::string_view key) const {
    int code = statement.Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("Store: could not read \"" + std::string(key) + "\" from \"" + path_ +
                   "\": " + sqlite3_errmsg(db_));
    }
    return code;
}

// Success is SQLITE_DONE alone. BEGIN turns autocommit off and COMMIT turns it on again, so a
// batch calls the listener once, after its COMMIT.
bool Store::FinishWrite(SqliteStatement& statement, std::string_view what, std::string_view key) {
    int code = statement.Step();
    if (code != SQLITE_DONE) {
        return ReportWriteFailure(what, key, code);
    }
    // Inside a batch's transaction nothing is committed until its COMMIT.
    if (onCommit_ && sqlite3_get_autocommit(db_)) {
        onCommit_();
    }
    return true;
}

bool Store::ReportWriteFailure(std::string_view what, std::string_view key, int code) const {
    std::string reason = db_ ? sqlite3_errmsg(db_) : "the store is closed";
    // The connection may hold no error of its own, as when the statement stepped was never
    // prepared; the text for the code then says more.
    if (db_ && reason == "not an error") {
        reason = sqlite3_errstr(code);
    }
    Log::Error("Store: could not " + std::string(what) + " \"" + std::string(key) + "\" in \"" +
               path_ + "\": " + reason);
    return false;
}

Store& Store::Current() {
    if (Store* installed = ServiceSlot<Store>::installed()) {
        return *installed;
    }
    // Created on the first call with no store installed and kept for the rest of the run, so such
    // calls share their data. A store installed later takes over without receiving it.
    static std::unique_ptr<Store> standIn = [] {
        Log::Warning("Store: none installed; using a temporary in-memory store");
        return OpenInMemory();
    }();
    return *standIn;
}

}  // namespace engine
