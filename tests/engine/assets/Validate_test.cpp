/*
 * Runs ValidateAssets over temporary folders written file by file and compares the returned
 * strings with the text expected. Each string joins the file's path, the place inside its JSON,
 * and what was expected against what was found. The fixture registers the probe types first,
 * because the files name them, and empties the shared journal, which would show that component
 * code had run.
 */
#include "engine/assets/Validate.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "support/TestWorld.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace {

using asset_test::Journal;
using asset_test::TempAssetFolder;
using Strings = std::vector<std::string>;

class ValidateTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset_test::RegisterAssetTestTypes(engine::Registry::Instance());
        // Journal() outlives a single test, so entries left by an earlier one would break the
        // check for an empty journal.
        Journal().clear();
    }
};

TEST_F(ValidateTest, ReportsEveryBadFileWithItsPathAndRunsNoGameCode) {
    TempAssetFolder folder;
    folder.Write("build.json", R"({"scenes": ["Good", "BadScene"]})");
    folder.Write("scenes/Good.json", R"({"objects": [
        {"name": "A", "components": [{"type": "AssetProbe", "spawn": {"template": "Ok"},
                                      "preset": {"asset": "Fine"}, "target": {"ref": "B"}}]},
        {"template": "Ok", "name": "B"}]})");
    folder.Write(
        "scenes/BadScene.json",
        R"({"objects": [{"template": "Ok", "overrides": {"": {"AssetProbe": {"flag": 2}}}}]})");
    // Cannot be parsed, yet no error is expected for it: scenes are checked through the build
    // list, which names only Good and BadScene.
    folder.Write("scenes/NotInTheBuild.json", "not even JSON");
    folder.Write("resources/Ok.json", R"({"name": "Ok", "components": [{"type": "AssetProbe"}]})");
    folder.Write(
        "resources/Sub/Dangling.json",
        R"({"name": "D", "components": [{"type": "AssetProbe", "other": {"ref": "Gone"}}]})");
    folder.Write("data/Fine.json", R"({"type": "AssetPreset", "title": "fine"})");
    folder.Write("data/Deep/Wrong.json", R"({"type": "AssetPreset", "cells": [{"row": true}]})");

    TestWorld world;
    const std::string rootBefore = engine::Assets::Root();
    const Strings errors = engine::ValidateAssets(folder.root());
    const std::string& root = folder.root();
    // The whole list is compared, so order counts too: scenes, then resources, then data. The
    // valid files must add nothing.
    EXPECT_EQ(errors, (Strings{
                          root + "/scenes/BadScene.json: /objects/0/overrides//AssetProbe/flag: "
                                 "expected true or false, found a number (2)",
                          root + "/resources/Sub/Dangling.json: /components/0/other: expected a "
                                 "reference to an existing object, found no object at 'Gone'",
                          root + "/data/Deep/Wrong.json: /cells/0/row: expected a whole number, "
                                 "found true",
                      }));
    EXPECT_EQ(Journal(), Strings{});
    // The validated folder must not stay behind as the asset root, nor its objects in the active
    // scene.
    EXPECT_EQ(engine::Assets::Root(), rootBefore);
    EXPECT_TRUE(world.engine().activeScene().objects().empty());
}

TEST_F(ValidateTest, AFolderWithoutABuildListSaysSo) {
    TempAssetFolder folder;
    const Strings errors = engine::ValidateAssets(folder.root());
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(errors[0].rfind(folder.root() + "/build.json: /: expected a readable file", 0), 0u)
        << errors[0];
}

}  // namespace
