/*
 * Loads small scenes whose probe names a data asset and checks what the reference resolves to. The
 * first test opens two scenes in turn and expects both to hold the same object; the second feeds
 * in references that must fail and checks the file, path and text of each error.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "support/TestWorld.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace {

using asset_test::Preset;
using asset_test::Probe;
using engine::AssetError;

class DataAssetTest : public ::testing::Test {
protected:
    void SetUp() override { asset_test::RegisterAssetTestTypes(engine::Registry::Instance()); }

    // Both arguments are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes.
    static std::string SceneWithPreset(const std::string& name, const std::string& asset) {
        return R"({"objects": [{"name": ")" + name +
               R"(", "components": [{"type": "AssetProbe", "preset": {"asset": ")" + asset +
               R"("}}]}]})";
    }

    TestWorld world;
};

TEST_F(DataAssetTest, OneSharedObjectForEveryScene) {
    world.SetBuildList({{"First", SceneWithPreset("A", "AssetsTest/Preset")},
                        {"Second", SceneWithPreset("B", "AssetsTest/Preset")}});
    world.OpenScene(0);
    // Holding this pointer keeps the preset alive across the scene change, so the address
    // comparisons below stay meaningful.
    std::shared_ptr<Preset> first = asset_test::ProbeAt(world, "A").preset;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "L3");
    ASSERT_EQ(first->cells.size(), 2u);
    EXPECT_EQ(first->cells[1].row, 1);
    EXPECT_EQ(first->block, engine::Resources::Load("AssetsTest/Button"));
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->title, "second");

    world.OpenScene(1);
    EXPECT_EQ(world.Find("A"), nullptr);
    // Comparing shared pointers compares addresses, so an equal copy loaded anew would fail here.
    EXPECT_EQ(asset_test::ProbeAt(world, "B").preset, first);
    EXPECT_EQ(engine::Resources::LoadData<Preset>("AssetsTest/Preset"), first);
}

TEST_F(DataAssetTest, BadAssetsAndBadReferencesToThemAreRefused) {
    struct Case {
        const char* asset;
        const char* file;
        const char* path;
        const char* expected;
    };
    // A missing asset or one of the wrong type is blamed on the scene, at the preset field. The
    // other three are faults inside the asset, so they name its own file and a path within it.
    const Case cases[] = {
        {"AssetsTest/Nowhere", "Scene.json", "/objects/0/components/0/preset",
         "expected the data asset 'AssetsTest/Nowhere', but there is no file"},
        {"AssetsTest/Other", "Scene.json", "/objects/0/components/0/preset",
         "expected an AssetPreset data asset, but 'AssetsTest/Other' is an AssetOther"},
        {"AssetsTest/WithRef", "data/AssetsTest/WithRef.json", "/owner",
         "cannot refer to scene objects"},
        {"AssetsTest/SelfLoop", "data/AssetsTest/SelfLoop.json", "/next",
         "do not refer back to themselves"},
        {"AssetsTest/NotAnAsset", "data/AssetsTest/NotAnAsset.json", "/type",
         "expected a registered data asset type, found 'AssetCell'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        try {
            world.LoadScene(SceneWithPreset("A", c.asset), "Scene.json");
            ADD_FAILURE() << "the scene loaded";
        } catch (const AssetError& error) {
            EXPECT_NE(error.file().find(c.file), std::string::npos) << error.what();
            EXPECT_EQ(error.jsonPath(), c.path) << error.what();
            EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.what();
        }
        // A refused scene must not leave its object behind in the world.
        EXPECT_EQ(world.Find("A"), nullptr);
    }
    // Asking from code for the wrong type gives null and a logged error instead of an exception.
    // The count of one also shows that the refused scenes added no entries.
    EXPECT_EQ(engine::Resources::LoadData<Preset>("AssetsTest/Other"), nullptr);
    EXPECT_EQ(world.Errors().size(), 1u);
}

}  // namespace
