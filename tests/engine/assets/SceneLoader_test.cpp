/*
 * Checks the build list, which maps scene names to files, and the scene changes that run on it.
 * Some tests write their own asset folder and root a world in it; the failure test hands JSON text
 * straight to the world. The journal then shows the order in which the old scene's probes are
 * destroyed and the new scene's probes wake. Errors in the list are reported by JSON path, while a
 * scene that fails during a change ends up as the engine's fatal error.
 */
#include "engine/assets/SceneLoader.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace {

using asset_test::Journal;
using asset_test::TempAssetFolder;
using engine::AssetError;
using Strings = std::vector<std::string>;

// The percent sign marks where ProbeScene puts the object's name, so it may stand in this text
// only once.
constexpr const char* kProbeScene =
    R"({"objects": [{"name": "%", "components": [{"type": "AssetProbe"}]}]})";

// Builds a scene of one probe object. The name goes into the JSON as it is, so it must need no
// escaping.
std::string ProbeScene(const std::string& objectName) {
    std::string json = kProbeScene;
    json.replace(json.find('%'), 1, objectName);
    return json;
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset_test::RegisterAssetTestTypes(engine::Registry::Instance());
        Journal().clear();
    }

    /// The build list of `folder`, or the error it is refused with.
    static std::string BuildListOrError(const TempAssetFolder& folder) {
        // ReadBuildList takes no folder, so a world rooted in the folder has to exist while it
        // runs.
        TestWorld world({.assetRoot = folder.root()});
        try {
            std::string names;
            for (const engine::BuildEntry& entry : engine::ReadBuildList()) {
                // Cuts off the folder's root, so the expected text does not depend on where the
                // temporary folder lies.
                names += entry.name + "=" + entry.path.substr(folder.root().size()) + " ";
            }
            return names;
        } catch (const AssetError& error) {
            return error.jsonPath() + ": " + error.expected();
        }
    }
};

// The name drops the subfolder: "Levels/Level_1" becomes Level_1 at index 1, while its path keeps
// the folder.
TEST_F(SceneLoaderTest, BuildListGivesIndexByPositionAndNameByStem) {
    TempAssetFolder folder;
    folder.Write("scenes/Menu.json", ProbeScene("M"));
    folder.Write("scenes/Levels/Level_1.json", ProbeScene("L"));
    folder.Write("build.json", R"({"scenes": ["Menu", "Levels/Level_1"]})");
    EXPECT_EQ(BuildListOrError(folder),
              "Menu=/scenes/Menu.json Level_1=/scenes/Levels/Level_1.json ");

    // The error is matched as a prefix of "path: expected". An error about the whole document has
    // an empty path, so its text starts with the colon.
    struct Case {
        const char* build;
        const char* error;
    };
    const Case bad[] = {
        {R"({"scenes": ["Menu", "Gone"]})",
         "/scenes/1: expected an existing scene, but there is no file"},
        {R"({"scenes": ["Menu", "Menu"]})", "/scenes/1: expected scene names that appear once"},
        {R"({"scenes": ["../Menu"]})", "/scenes/0: expected a scene name"},
        {R"({"scenes": [3]})", "/scenes/0: expected a scene name"},
        {R"({"scene": ["Menu"]})", ": expected {\"scenes\": "},
        {R"({"scenes": ["Menu"], "first": 0})", "/first: expected only \"scenes\""},
    };
    for (const Case& c : bad) {
        // Replaces only the list; the two scene files stay, so Menu is a valid entry in each case
        // that uses it properly.
        folder.Write("build.json", c.build);
        std::string result = BuildListOrError(folder);
        EXPECT_EQ(result.rfind(c.error, 0), 0u) << c.build << " -> " << result;
    }
    std::filesystem::remove(folder.root() + "/build.json");
    EXPECT_NE(BuildListOrError(folder).find("missing"), std::string::npos);
}

TEST_F(SceneLoaderTest, SceneManagerLoadsSceneFilesFromTheAssetFolder) {
    TempAssetFolder folder;
    // The inactive object's probe never starts; leaving the scene must still free it cleanly.
    folder.Write("scenes/Menu.json", R"({"objects": [
        {"name": "M", "components": [{"type": "AssetProbe"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "AssetProbe"}]}]})");
    folder.Write("scenes/Level_1.json", ProbeScene("L"));
    folder.Write("build.json", R"({"scenes": ["Menu", "Level_1"]})");
    TestWorld world({.assetRoot = folder.root()});
    engine::UseAssetScenes(world.engine());
    std::vector<engine::SceneInfo> loaded;
    auto token = engine::SceneManager::sceneLoaded().Subscribe(
        [&loaded](engine::SceneInfo info) { loaded.push_back(info); });

    world.OpenScene(0);
    EXPECT_NE(world.Find("M"), nullptr);
    engine::SceneManager::LoadScene("Level_1");
    // The change is requested by name and checked after one step, when the old object must be gone
    // and the new one present.
    world.Step();
    EXPECT_EQ(world.Find("M"), nullptr);
    EXPECT_NE(world.Find("L"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level_1");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].name, "Level_1");
    // M is destroyed before L wakes. Hidden's probe leaves no entry at all: it never woke, so it
    // gets no OnDestroy either.
    EXPECT_EQ(Journal(),
              (Strings{"Awake M", "OnEnable M", "OnDestroy M", "Awake L", "OnEnable L"}));
    // The handler writes to the local vector by reference, so it must be removed before the vector
    // goes out of scope.
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
}

TEST_F(SceneLoaderTest, ASceneThatFailsToLoadLeavesNothingAndStopsTheGame) {
    TestWorld world;
    world.SetBuildList(
        {{"Good", ProbeScene("G")},
         {"Bad", R"({"objects": [{"name": "B", "components": [{"type": "AssetProbe"}]},
                                                {"name": "C", "components": [{"type": "Nope"}]}]})"}});
    world.OpenScene(0);
    // Drops the entries from the good scene's wake-up, leaving only what the failing change
    // causes.
    Journal().clear();
    world.OpenScene(1);
    // The scene's name in the build list, with .json added, serves as the file in the message.
    EXPECT_EQ(world.engine().fatalError(),
              "Bad.json: /objects/1/components/0/type: expected a registered component type, "
              "found 'Nope'");
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, world.engine().fatalError()));
    EXPECT_TRUE(world.engine().activeScene().objects().empty());
    EXPECT_EQ(Journal(), Strings{"OnDestroy G"});  // the bad scene's probe never woke
}

}  // namespace
