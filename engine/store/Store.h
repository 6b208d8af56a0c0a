#pragma once
// The persistent key-value store: integers and strings by key in one SQLite database.
// Every write is its own committed, durable transaction, so a crash or a killed process never
// loses a write that has returned; a StoreBatch commits several writes as one transaction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ServiceSlot.h"
#include "engine/store/StoreBatch.h"
#include "engine/store/StoredValue.h"

struct sqlite3;

namespace engine {

class SqliteStatement;
class StoreStatements;
class Store;

/// The outcome of opening a store: the store, or why it could not be opened.
struct StoreOpened {
    std::unique_ptr<Store> store;
    std::string error;

    explicit operator bool() const { return store != nullptr; }
};

/// A store that is always usable: the one asked for, or an in-memory one standing in for it.
struct StoreWithFallback {
    std::unique_ptr<Store> store;
    /// False when the store is the in-memory stand-in: nothing written will be kept.
    bool persistent = false;
    /// Empty when persistent; otherwise says why and that progress will not be kept.
    std::string message;
};

class Store {
public:
    /// Opens (or creates) the database file at `path` and checks that it is sound and writable.
    static StoreOpened Open(const std::string& path);
    /// A store that lives in memory only, through the same code as a file store.
    static std::unique_ptr<Store> OpenInMemory();
    /// Opens `path`; when that fails, logs a warning and hands back an in-memory store instead.
    static StoreWithFallback OpenOrFallback(const std::string& path);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool HasKey(std::string_view key) const;
    /// The integer under `key`; `defaultValue` when absent or when the value is not an integer
    /// that fits an int (a text value counts as absent here, though HasKey stays true).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// The text under `key`; an integer value reads back as its decimal text.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// The value under `key` with its type as the file holds it.
    StoredValue Read(std::string_view key) const;

    /// Writes return true once the value is committed; a failure is logged and returns false.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Copies the value under `from` to `to` as it is stored (same type, same bytes); false when
    /// `from` is absent or the write fails.
    bool CopyValue(std::string_view from, std::string_view to);
    /// Commits every write of `batch` in one transaction: all are kept or, on a failure (logged,
    /// false returned), none is.
    bool Commit(const StoreBatch& batch);

    /// Called after every committed transaction (each write, or a whole batch), for a platform
    /// whose files need copying to lasting storage after a change (a browser's IndexedDB).
    void SetCommitListener(std::function<void()> listener) { onCommit_ = std::move(listener); }

    /// Finishes pending work and closes the database; later reads see defaults, writes fail.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    /// The database file, or ":memory:".
    const std::string& path() const { return path_; }

    /// The store the game reads and writes. With none installed, a private in-memory store is
    /// used (and a warning logged once) so that nothing crashes, but nothing is kept either.
    static Store& Current();

    /// Installs a store as Current() for its lifetime and restores the previous one after.
    using Scope = ServiceSlot<Store>::Scope;

private:
    Store(sqlite3* db, std::string path);
    static StoreOpened OpenDatabase(const std::string& path, bool inMemory);
    int StepRead(SqliteStatement& statement, std::string_view key) const;
    bool FinishWrite(SqliteStatement& statement, std::string_view what, std::string_view key);
    bool ApplyWrite(const StoreWrite& write);
    bool ReportWriteFailure(std::string_view what, std::string_view key, int code) const;

    sqlite3* db_;
    std::string path_;
    std::unique_ptr<StoreStatements> statements_;
    std::function<void()> onCommit_;
};

}  // namespace engine
