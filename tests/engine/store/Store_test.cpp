/*
 * Exercises the key-value store from outside: values of both kinds, batches, closing, reopening
 * and files that cannot be opened. The plain tests mostly work on in-memory stores, while those
 * that need a real file use a fixture that gives out paths in a temporary folder and captures the
 * log around each test. Several step round the store with raw SQLite calls, a forked process or
 * direct byte writes, to inspect the file or to put it in a state the store would not create. One
 * parameterised test runs the same checks over a list of bad files, each built by its own small
 * function.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the folder's
        // real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "cellmates-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Log::StartCapture();
    }
    // Stores declared in a test body are destroyed before this runs, so their files are no longer
    // in use when the folder goes.
    void TearDown() override {
        Log::StopCapture();
        fs::remove_all(folder);
    }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

// Gives the content as one string for a before-and-after comparison. A folder gives a fixed
// marker, and a path that cannot be opened gives an empty string, so the comparison also works for
// cases with no readable file.
std::string ReadBytes(const fs::path& path) {
    if (fs::is_directory(path)) {
        return "<folder>";
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites bytes from the given offset and keeps the rest of the file, because opening for both
// reading and writing does not truncate. That mode fails on a missing file, which is what the
// second open is for.
void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(path, std::ios::binary | std::ios::out);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The 120 filler characters make this much longer than the other test values, and its quotes and
// braces show that the text is stored without being interpreted.
const std::string kPlayerRecord =
    R"({"money":1250,"upgrades":[{"name":"Speed","level":3,"price":133,"stepUpgrade":23},)"
    R"({"name":"Income","level":1,"price":110,"stepUpgrade":10}],"tracks":2,"note":")" +
    std::string(120, 'x') + R"("})";

TEST(Store, ValuesReadBackByKind) {
    auto store = Store::OpenInMemory();
    EXPECT_FALSE(store->HasKey("LevelID"));
    // Without a default of its own, a missing integer reads as 0, so HasKey is what tells a stored
    // 0 from an absent key.
    EXPECT_EQ(store->GetInt("LevelID"), 0);
    EXPECT_EQ(store->GetInt("LevelID", 7), 7);
    EXPECT_EQ(store->GetString("PlayerData", "none"), "none");

    ASSERT_TRUE(store->SetInt("LevelID", 12));
    ASSERT_TRUE(store->SetInt("Low", INT_MIN));
    ASSERT_TRUE(store->SetInt("High", INT_MAX));
    EXPECT_EQ(store->GetInt("LevelID"), 12);
    EXPECT_EQ(store->GetInt("Low"), INT_MIN);
    EXPECT_EQ(store->GetInt("High"), INT_MAX);
    // The kinds are not symmetrical: an integer can be read as text and comes back in decimal,
    // while text read as an integer gives the default.
    EXPECT_EQ(store->GetString("Low"), "-2147483648");

    ASSERT_TRUE(store->SetInt("LevelID", 13));
    EXPECT_EQ(store->GetInt("LevelID"), 13);

    // Text where an integer is asked for counts as absent, even text that looks like a number.
    ASSERT_TRUE(store->SetString("AudioOn", "1"));
    EXPECT_TRUE(store->HasKey("AudioOn"));
    EXPECT_EQ(store->GetInt("AudioOn", 5), 5);
    EXPECT_EQ(store->GetString("AudioOn"), "1");

    // A key changes kind when written with the other kind.
    ASSERT_TRUE(store->SetString("LevelID", "three"));
    EXPECT_EQ(store->GetInt("LevelID", -1), -1);
    ASSERT_TRUE(store->SetInt("AudioOn", 0));
    EXPECT_EQ(store->GetInt("AudioOn", 5), 0);
}

TEST(Store, TextIsKeptByteForByte) {
    auto store = Store::OpenInMemory();
    // Each string serves as both key and value. The one with a nul inside is built with its
    // length, 3 + 1 + 6 = 10, since a plain literal would end at the nul.
    const std::string cases[] = {
        "",
        std::string("nul\0inside", 10),
        "'); DROP TABLE prefs; --",
        "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93",
        kPlayerRecord,
    };
    for (const std::string& text : cases) {
        ASSERT_TRUE(store->SetString(text, text)) << text;
        EXPECT_TRUE(store->HasKey(text)) << text;
        // The default differs from each stored text, so a failed read cannot pass for a match, not
        // even for the empty string.
        EXPECT_EQ(store->GetString(text, "default"), text) << text;
    }
    // An empty view has no data pointer; it must still store an empty text, not NULL.
    ASSERT_TRUE(store->SetString("empty", std::string_view()));
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    // This key equals a stored one up to the nul. If keys were cut there, both would be "nul" and
    // the lookup would wrongly succeed.
    EXPECT_EQ(store->GetString(std::string("nul\0other", 9), "absent"), "absent");
}

TEST(Store, DeletesOneKeyOrAll) {
    auto store = Store::OpenInMemory();
    store->SetInt("AudioOn", 1);
    store->SetInt("VibrateOn", 0);
    store->SetString("PlayerData", "{}");

    ASSERT_TRUE(store->DeleteKey("AudioOn"));
    EXPECT_FALSE(store->HasKey("AudioOn"));
    EXPECT_EQ(store->GetInt("AudioOn", 1), 1);
    EXPECT_TRUE(store->HasKey("VibrateOn"));
    // Deleting a key that does not exist counts as success; false is not a sign that the key was
    // absent.
    EXPECT_TRUE(store->DeleteKey("never-written"));

    ASSERT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("VibrateOn"));
    EXPECT_FALSE(store->HasKey("PlayerData"));
    // Clearing removes the values but leaves the store usable, so it can be written again without
    // reopening.
    EXPECT_TRUE(store->SetInt("AudioOn", 1));
    EXPECT_EQ(store->GetInt("AudioOn"), 1);
}

// After Close the object may still be called: reads act as if each key were absent, and writes
// return false and log an error naming the key and the path. The file fixture is not used here, so
// the test captures the log itself.
TEST(Store, ClosedStoreReadsDefaultsAndRefusesWrites) {
    Log::StartCapture();
    auto store = Store::OpenInMemory();
    store->SetInt("LevelID", 4);
    store->Close();
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(store->HasKey("LevelID"));
    EXPECT_EQ(store->GetInt("LevelID", 9), 9);
    EXPECT_FALSE(store->SetInt("LevelID", 5));
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Error,
                                 "Store: could not write \"LevelID\" in \":memory:\": "
                                 "the store is closed"));
    Log::StopCapture();
}

// Both stores hold the same key with different numbers, so the value read through Current shows
// which one is installed.
TEST(Store, ScopeInstallsAndRestoresTheCurrentStore) {
    auto outer = Store::OpenInMemory();
    outer->SetInt("which", 1);
    Store::Scope outerScope(*outer);
    {
        auto inner = Store::OpenInMemory();
        inner->SetInt("which", 2);
        // Declared after the store it refers to, so it is destroyed first and the outer store is
        // current again before the inner one goes away.
        Store::Scope innerScope(*inner);
        EXPECT_EQ(Store::Current().GetInt("which"), 2);
    }
    EXPECT_EQ(&Store::Current(), outer.get());
    EXPECT_EQ(Store::Current().GetInt("which"), 1);
}

// The inner block destroys the first store before the file is opened again, so the values checked
// afterwards come from disk. The deleted key shows that removals last as well as writes.
TEST_F(StoreFileTest, SurvivesClosingAndReopening) {
    std::string path = PathOf("store.db");
    {
        StoreOpened opened = Store::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetInt("LevelID", 3);
        opened.store->SetString("PlayerData", kPlayerRecord);
        opened.store->SetInt("Gone", 1);
        opened.store->DeleteKey("Gone");
    }
    StoreOpened reopened = Store::Open(path);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("LevelID"), 3);
    EXPECT_EQ(reopened.store->GetString("PlayerData"), kPlayerRecord);
    EXPECT_FALSE(reopened.store->HasKey("Gone"));
    EXPECT_EQ(reopened.store->path(), path);
}

// Other tools (and the end-to-end tests that damage stores on purpose) rely on this layout.
TEST_F(StoreFileTest, FileHoldsTypedValuesInThePrefsTableWithAWriteAheadLog) {
    std::string path = PathOf("store.db");
    StoreOpened opened = Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetInt("LevelID", 3);
    opened.store->SetString("PlayerData", "{}");

    sqlite3* db = nullptr;
    // A second, read-only connection looks at the file while the store still has it open. It sees
    // committed data, which shows that each Set call commits without waiting for Close.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Returns the first column of the first row, or a marker if the statement fails or finds
    // nothing. The text is copied before the finalize call, because SQLite's pointer is not valid
    // after it.
    auto firstColumn = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text = "<no row>";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return text;
    };
    EXPECT_EQ(firstColumn("PRAGMA journal_mode"), "wal");
    // The value column has no declared type, so SQLite keeps the kind each value was bound with.
    // That is how one column can hold both integers and text.
    EXPECT_EQ(firstColumn("SELECT typeof(value) FROM prefs WHERE key = 'LevelID'"), "integer");
    EXPECT_EQ(firstColumn("SELECT typeof(value) FROM prefs WHERE key = 'PlayerData'"), "text");
    // SQLite keeps the table's definition as text and this compares it exactly, so even a change
    // of spacing in the store's statement fails here.
    EXPECT_EQ(firstColumn("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    sqlite3_close(db);
}

TEST_F(StoreFileTest, CommittedWriteOutlivesAKilledWriter) {
    std::string path = PathOf("store.db");
    pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        // The store is opened after the fork, in the child, because an SQLite connection must not
        // be carried from one process into another.
        StoreOpened opened = Store::Open(path);
        bool saved = opened && opened.store->SetInt("LevelID", 41) &&
                     opened.store->SetString("PlayerData", kPlayerRecord);
        if (!saved) {
            ::_exit(1);
        }
        // Killed with no chance to close: only what each write committed can remain.
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // Death by signal means that both writes reported success. An exit status of 1 means that
    // opening or writing failed before the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

    // The writer had no chance to tidy up its write-ahead log, so this open has to recover the
    // values from whatever files it left.
    StoreOpened reader = Store::Open(path);
    ASSERT_TRUE(reader) << reader.error;
    EXPECT_EQ(reader.store->GetInt("LevelID"), 41);
    EXPECT_EQ(reader.store->GetString("PlayerData"), kPlayerRecord);
}

TEST_F(StoreFileTest, BatchIsCommittedWholeOrNotAtAll) {
    std::string path = PathOf("store.db");
    {
        // PlayerData must already exist before the trigger is added: the trigger acts on updates,
        // and a first insert of the key would not set it off.
        StoreOpened opened = Store::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        ASSERT_TRUE(opened.store->Commit(
            StoreBatch().SetInt("LevelID", 4).SetString("PlayerData", kPlayerRecord)));
    }
    // A database that refuses one key, so that the second write of the next batch fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = "
                           "'PlayerData' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    StoreOpened opened = Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    Store& store = *opened.store;
    // LevelID comes first in the batch and is accepted, then PlayerData is refused. Reading 4
    // rather than 5 afterwards proves that the accepted write was undone too.
    EXPECT_FALSE(store.Commit(StoreBatch().SetInt("LevelID", 5).SetString("PlayerData", "{}")));
    EXPECT_EQ(store.GetInt("LevelID"), 4);
    EXPECT_EQ(store.GetString("PlayerData"), kPlayerRecord);
    // A fatal check, since taking the last entry of an empty list would be undefined.
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_NE(Log::Captured().back().message.find("refused"), std::string::npos);
    // The failed batch left no transaction open: the next writes commit on their own.
    EXPECT_TRUE(store.Commit(StoreBatch().SetInt("LevelID", 6).DeleteKey("Other")));
    EXPECT_TRUE(store.SetInt("Sound", 1));
    // Closing and reading again from the file shows that the later writes were really committed.
    // The same connection would also see changes from a transaction still open.
    store.Close();
    StoreOpened reopened = Store::Open(path);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("LevelID"), 6);
    EXPECT_EQ(reopened.store->GetInt("Sound"), 1);
}

TEST_F(StoreFileTest, AnEmptyFileOpensAsAFreshStore) {
    // Writing no bytes still creates the file. SQLite treats a file of length zero as a new, empty
    // database, so this is not one of the unopenable cases.
    WriteBytes(folder / "store.db", "");
    StoreOpened opened = Store::Open(PathOf("store.db"));
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(opened.store->SetInt("LevelID", 1));
}

// One kind of bad path for the parameterised test. The name becomes part of the test's name, and
// the reason is a piece of text that the error must contain.
struct UnopenableCase {
    const char* name;
    // Prepares the folder and returns the path to open.
    std::string (*make)(const fs::path& folder);
    const char* reason;
};

// The file can be opened and read, but it does not begin with SQLite's header, so the failure
// comes from its content.
std::string MakeTextFile(const fs::path& folder) {
    WriteBytes(folder / "store.db", "LevelID=3\nthis is not a database at all, just some text\n");
    return (folder / "store.db").string();
}

// For this case the later comparison sees the folder marker both times, which checks that the
// folder was not replaced by a file.
std::string MakeFolderInTheWay(const fs::path& folder) {
    fs::create_directory(folder / "store.db");
    return (folder / "store.db").string();
}

// No file can exist below another file, so both reads of this path give an empty string and the
// unchanged check has little to compare.
std::string MakeFileAsParent(const fs::path& folder) {
    WriteBytes(folder / "data", "a file where the data folder should be");
    return (folder / "data" / "store.db").string();
}

// Builds a sound store, then overwrites bytes 4096 to 8191. The inner block closes the store
// first, which moves the log's content into the main file; otherwise intact copies of the pages in
// the log could hide the damage.
std::string MakeDamagedPages(const fs::path& folder) {
    std::string path = (folder / "store.db").string();
    {
        auto store = Store::Open(path).store;
        // 300 rows of at least 44 bytes come to more than 13,000 bytes, so the table needs several
        // pages of 4096 bytes and the overwritten range holds real data.
        for (int i = 0; i < 300; ++i) {
            store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
    }
    // Keep the header and the schema page intact so the damage is found only by reading on.
    WriteBytes(path, std::string(4096, '\x55'), 4096);
    return path;
}

// Another program's database that happens to have a table of the same name.
std::string MakeForeignTable(const fs::path& folder) {
    // The result is a valid database, so it can be turned down only by looking at the table's
    // columns, not by SQLite failing to read it.
    std::string path = (folder / "store.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// The fixture already derives from Test, so the parameter comes from the interface class;
// TestWithParam would bring in a second Test base.
class StoreUnopenableTest : public StoreFileTest,
                            public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(StoreUnopenableTest, IsReportedAndFallsBackToMemory) {
    const UnopenableCase& c = GetParam();
    std::string path = c.make(folder);
    std::string before = ReadBytes(path);

    StoreOpened opened = Store::Open(path);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("\"" + path + "\""), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;

    // Clears what the direct Open may have logged, so the warning found below must come from
    // OpenOrFallback.
    Log::ClearCaptured();
    StoreWithFallback fallback = Store::OpenOrFallback(path);
    ASSERT_NE(fallback.store, nullptr);
    EXPECT_FALSE(fallback.persistent);
    // The message is built on the error of the first attempt, so a second attempt on the same path
    // has to fail with the same words.
    EXPECT_EQ(fallback.message, opened.error + ". Progress will not be kept this session.");
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Warning, fallback.message));
    EXPECT_TRUE(fallback.store->SetInt("LevelID", 2));
    EXPECT_EQ(fallback.store->GetInt("LevelID"), 2);
    // The player's file is left as it was, in case it can be rescued.
    EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreUnopenableTest,
    ::testing::Values(UnopenableCase{"NotADatabase", MakeTextFile, "file is not a database"},
                      UnopenableCase{"FolderInTheWay", MakeFolderInTheWay, "unable to open"},
                      UnopenableCase{"FileAsParent", MakeFileAsParent, "unable to open"},
                      UnopenableCase{"DamagedPages", MakeDamagedPages, "the database is damaged"},
                      UnopenableCase{"ForeignTable", MakeForeignTable,
                                     "its prefs table has a different layout"}),
    [](const auto& info) { return std::string(info.param.name); });

// An in-memory store counts as persistent here: the flag says that the requested path was opened
// without falling back, not that the data reaches a disk.
TEST(Store, OpenOrFallbackOfASoundFileIsPersistent) {
    StoreWithFallback fallback = Store::OpenOrFallback(":memory:");
    EXPECT_TRUE(fallback.persistent);
    EXPECT_TRUE(fallback.message.empty());
}

}  // namespace
}  // namespace engine
