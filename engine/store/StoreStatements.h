#pragma once
// The store's prepared statements, made once when the database opens.
#include <sqlite3.h>

#include "engine/store/SqliteStatement.h"

namespace engine {

class StoreStatements {
public:
    explicit StoreStatements(sqlite3* db)
        : has(db, "SELECT 1 FROM prefs WHERE key = ?1"),
          get(db, "SELECT value FROM prefs WHERE key = ?1"),
          set(db,
              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
          remove(db, "DELETE FROM prefs WHERE key = ?1"),
          removeAll(db, "DELETE FROM prefs"),
          copy(db,
               "INSERT INTO prefs(key, value) SELECT ?2, value FROM prefs WHERE key = ?1 "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
          // IMMEDIATE takes the write lock up front, so a batch never fails half-way on a lock.
          begin(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK") {}

    /// The first statement that could not be prepared, or null when all are ready.
    const SqliteStatement* Failed() const {
        for (const SqliteStatement* statement :
             {&has, &get, &set, &remove, &removeAll, &copy, &begin, &commit, &rollback}) {
            if (!statement->prepared()) {
                return statement;
            }
        }
        return nullptr;
    }

    SqliteStatement has;
    SqliteStatement get;
    SqliteStatement set;
    SqliteStatement remove;
    SqliteStatement removeAll;
    SqliteStatement copy;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;
};

}  // namespace engine
