/*
 * Loads the camera components and colour schemes from JSON and checks that the authored values
 * arrive and take effect. The fixture registers the render and camera types, which the loader
 * needs to know by name, and clears the shared rig slot before and after each test. One test
 * builds a scene from text, one loads assets through Resources, and one calls the colour codec
 * directly.
 */
#include "game/camera/CameraRegistration.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/AssetError.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "game/camera/CameraConstantWidth.h"
#include "game/camera/ColorScheme.h"
#include "game/camera/FixMobileDepth.h"
#include "game/camera/MovingCamera.h"
#include "support/TestWorld.h"

namespace {

using Velmora::Level::Color32;

class CameraRegistrationTest : public ::testing::Test {
protected:
    CameraRegistrationTest() {
        engine::RegisterRenderTypes(engine::Registry::Instance());
        RegisterCameraTypes(engine::Registry::Instance());
        // A rig left in the slot by an earlier test would make the new one count as a duplicate.
        MovingCamera::Instance.Reset();
    }
    ~CameraRegistrationTest() override { MovingCamera::Instance.Reset(); }

    TestWorld world;
};

TEST_F(CameraRegistrationTest, RigAndFittedCameraLoadFromASceneFile) {
    // The authored pitch of 30 lies above PitchMax, and the negative Damping makes the rig jump to
    // its target, so a single step is enough to show the clamp.
    world.LoadScene(R"({"objects": [{
        "name": "Rig",
        "transform": {"rotation": [30, 0, 0]},
        "components": [{"type": "MovingCamera", "Damping": -1, "PitchMax": 25, "YawClamp": true}],
        "children": [{
            "name": "Main Camera", "tag": "MainCamera",
            "components": [
                {"type": "Camera", "orthographic": true, "orthographicSize": 10},
                {"type": "CameraConstantWidth", "DefaultResolution": [1080, 1920],
                 "WidthOrHeight": 0.5, "useUpdate": true},
                {"type": "FixMobileDepth"}
            ]
        }]
    }]})");
    world.Step();
    MovingCamera* rig = MovingCamera::Instance.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->YawClamp);
    EXPECT_FLOAT_EQ(rig->CurrentPitch(), 25);  // snapped to the clamped target
    auto* camera = world.Find("Rig/Main Camera")->GetComponent<engine::Camera>();
    EXPECT_EQ(rig->Cam(), camera);
    EXPECT_TRUE(engine::HasFlag(camera->depthTextureMode, engine::DepthTextureMode::Depth));
    // 720 / 1280 and 1080 / 1920 are both 0.5625, so the fit changes nothing whatever the blend.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);  // 720 x 1280 is the design aspect
}

TEST_F(CameraRegistrationTest, ColourSchemeAssetWritesIntoTheSharedMaterials) {
    auto scheme =
        engine::Resources::LoadData<Velmora::Level::ColorSchemeObject>("ColorSchemes/Dusk");
    ASSERT_NE(scheme, nullptr);
    scheme->ApplyScheme();
    // Loaded only after the scheme was applied: the colours show up because this lookup yields the
    // same material objects that the scheme refers to.
    auto sky = engine::Resources::LoadData<engine::Material>("ColorSchemes/Sky");
    auto town = engine::Resources::LoadData<engine::Material>("ColorSchemes/Town");
    EXPECT_EQ(sky->GetColor("_Color1"), engine::Color::FromBytes(255, 128, 0));
    EXPECT_EQ(sky->GetColor("_Color2"), engine::Color::FromBytes(0, 51, 102));
    EXPECT_EQ(town->GetColor("_Color"), engine::Color::FromBytes(255, 255, 255, 128));
    EXPECT_EQ(town->GetColor("_HColor"), engine::Color::FromBytes(0, 0, 0));
    EXPECT_EQ(scheme->colorScheme.fogColor, (Color32{0x10, 0x20, 0x30, 0x40}));
    // The empty slot is passed over, and the last check shows that no error is logged for it.
    EXPECT_EQ(scheme->colorScheme.fogMaterial, nullptr);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(CameraRegistrationTest, AuthoredColoursAreWholeChannelsUpTo255) {
    struct Case {
        const char* json;
        std::optional<Color32> color;
    };
    // Hex pairs are bytes, so ff8000 is 255, 128, 0. Without a fourth channel alpha is 255. A
    // whole number written as 4.0 is accepted, while 0.5 and 256 are refused; fractions are not
    // read as 0 to 1 colours.
    const Case cases[] = {
        {R"("#ff8000")", Color32{255, 128, 0, 255}},
        {R"("#FF800080")", Color32{255, 128, 0, 128}},
        {"[1, 2, 3]", Color32{1, 2, 3, 255}},
        {"[1, 2, 3, 4.0]", Color32{1, 2, 3, 4}},
        {"[1, 2, 256]", std::nullopt},
        {"[1, 2, 0.5]", std::nullopt},
        {"[1, 2]", std::nullopt},
        {R"("#GG0000")", std::nullopt},
        {R"("orange")", std::nullopt},
        {"[0.1, 0.2, 0.3, 1]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LoadContext ctx("Dusk.json");
        Color32 color;
        if (c.color) {
            engine::Codec<Color32>::Read(engine::Json::parse(c.json), color, ctx);
            EXPECT_EQ(color, *c.color);
        } else {
            // All the refused texts are valid JSON, so the exception comes from the codec and not
            // from the parser.
            EXPECT_THROW(engine::Codec<Color32>::Read(engine::Json::parse(c.json), color, ctx),
                         engine::AssetError);
        }
    }
}

}  // namespace
