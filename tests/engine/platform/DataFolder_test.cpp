/*
 * Checks how the folder for saved data is chosen and then prepared. Choosing is tested as a table,
 * with the environment passed in as a function, so those cases depend neither on the machine's
 * variables nor on its disk. Preparing is tested on real temporary folders, including one run
 * through the process environment.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LocateCase {
    const char* name;
    // No value means the option was not given, which lets the environment decide. An empty string
    // counts as given and yields an error, even when HOME is set.
    std::optional<std::string> dataDir;
    std::map<std::string, std::string> environment;
    const char* expected;  // empty when no folder can be found
};

class DataFolderLocateTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(DataFolderLocateTest, FollowsTheRulesInOrder) {
    const LocateCase& c = GetParam();
    // Answers like getenv: null for a variable that is not set, so "set but empty" stays distinct.
    // The returned pointers refer to the case's own map, which lives through the call.
    auto environment = [&c](const char* name) -> const char* {
        auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    std::string error;
    fs::path located = DataFolder::Locate(c.dataDir, environment, &error);
    EXPECT_EQ(located, fs::path(c.expected));
    // An error is expected exactly when no folder is.
    EXPECT_EQ(error.empty(), *c.expected != '\0') << error;
}

// The option comes first and is used as it stands, even when relative. Next is XDG_DATA_HOME,
// skipped when empty or relative, then HOME; both of these get "cellmates" at the end. The closing
// lambda turns each case's name into its test name, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLocateTest,
    ::testing::Values(
        LocateCase{
            "OptionWins", "/srv/saves", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/saves"},
        LocateCase{"RelativeOptionKept", "saves", {{"HOME", "/h"}}, "saves"},
        LocateCase{
            "DataHome", std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/cellmates"},
        LocateCase{"EmptyDataHomeIgnored",
                   std::nullopt,
                   {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
                   "/h/.local/share/cellmates"},
        LocateCase{"RelativeDataHomeIgnored",
                   std::nullopt,
                   {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}},
                   "/h/.local/share/cellmates"},
        LocateCase{"Home", std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/cellmates"},
        LocateCase{"Nothing", std::nullopt, {}, ""},
        LocateCase{"EmptyOption", "", {{"HOME", "/h"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cellmates-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(DataFolderTest, CreatesTheFolderWithItsParentsAndNamesItsFiles) {
    // None of the three levels exists yet.
    fs::path wanted = root / "a" / "b" / "saves";
    DataFolder folder = DataFolder::Resolve(wanted.string());
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(folder.StorePath(), wanted / "store.db");
    EXPECT_EQ(folder.LogPath(), wanted / "cellmates.log");
    EXPECT_EQ(folder.AnalyticsPath(), wanted / "analytics.jsonl");
    // The write check leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(wanted));
}

TEST_F(DataFolderTest, ReportsAFolderThatCannotBeMade) {
    std::ofstream(root / "file") << "in the way";
    // One path is an ordinary file, the other would need a folder inside that file. In both cases
    // the message must name the folder asked for.
    for (const fs::path& wanted : {root / "file", root / "file" / "saves"}) {
        DataFolder folder = DataFolder::Resolve(wanted.string());
        EXPECT_FALSE(folder.ok()) << wanted;
        EXPECT_NE(folder.error.find(wanted.string()), std::string::npos) << folder.error;
    }
}

TEST_F(DataFolderTest, ReadsTheProcessEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because the pointer from getenv may not stay valid once the
    // variable changes.
    std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    DataFolder folder = DataFolder::Resolve(std::nullopt);
    // Restored before the assertions, since a failing ASSERT_TRUE leaves the test at once and
    // later tests would see the changed variable.
    if (previous) {
        ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ASSERT_TRUE(folder.ok()) << folder.error;
    EXPECT_EQ(folder.path, root / "cellmates");
    EXPECT_TRUE(fs::is_directory(root / "cellmates"));
}

}  // namespace
}  // namespace engine
