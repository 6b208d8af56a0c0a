/*
 * Builds small scenes and checks what CollectScene puts in a SceneDrawList: sorted opaque and
 * transparent meshes, the camera's view, the sky and fog settings, and particles. The fixture
 * supplies a world with a tagged main camera and helpers that place renderers and make materials.
 * Each test arranges objects, collects, and often changes the scene and collects again, because a
 * list is a snapshot that does not follow later changes. CollectScene is handed only the list and
 * finds the live scene itself.
 */
#include "engine/render/gl/SceneDrawList.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z; renderers are placed by their distance ahead.
class SceneDrawListTest : public ::testing::Test {
protected:
    SceneDrawListTest() {
        Screen::SetSize(720, 1280);
        GameObject* object = world.CreateObject("Main Camera");
        object->tag = kMainCameraTag;
        camera = object->AddComponent<Camera>();
    }

    // The camera sits at the origin facing +Z, so the distance given here is also the viewDepth
    // expected in the list. The renderer shares the caller's material, so a test can edit it
    // afterwards and the next collection sees the change.
    MeshRenderer* Renderer(const char* name, std::shared_ptr<Material> material, float ahead) {
        GameObject* object = world.CreateObject(name);
        object->transform().SetPosition({0, 0, ahead});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Primitive("cube");
        renderer->sharedMaterial = std::move(material);
        return renderer;
    }

    static std::shared_ptr<Material> Made(const char* shader, const Color& color) {
        auto material = std::make_shared<Material>(shader);
        material->SetColor(color);
        return material;
    }

    // Starts from an empty list each time, so nothing from an earlier collection can carry over.
    SceneDrawList Collected() {
        SceneDrawList list;
        CollectScene(list);
        return list;
    }

    Engine world;
    Camera* camera = nullptr;
};

TEST_F(SceneDrawListTest, OpaqueNearFirstGlassFarFirstAndTheSkyIsNoMesh) {
    const auto toon = Made("toon", Color(1, 0, 0));
    toon->SetColor("_HColor", Color(1, 1, 0));
    Renderer("Far", toon, 30);
    Renderer("Near", toon, 5);
    Renderer("Glass near", Made("glass", Color(1, 1, 1, 0.3f)), 8);
    Renderer("Glass far", Made("glass", Color(1, 1, 1, 0.3f)), 20);
    Renderer("Fog card", Made("fog", Color(1, 1, 1, 0.5f)), 12);
    Renderer("Sky", Made("sky", Color::White()), 50);
    Renderer("No material", nullptr, 10);
    // These three stand nearer than everything else, at 1, 2 and 3. If one slipped through, it
    // would take the front of the opaque list and upset both the size and the order checked below.
    Renderer("Hidden", toon, 1)->gameObject().SetActive(false);
    Renderer("Disabled", toon, 2)->SetEnabled(false);
    Renderer("No mesh", toon, 3)->mesh = nullptr;

    const SceneDrawList list = Collected();
    ASSERT_TRUE(list.hasCamera);
    ASSERT_EQ(list.opaque.size(), 3u);
    // Near first lets the depth test reject hidden pixels early. The renderer without a material
    // counts as opaque and takes its place at 10, between 5 and 30.
    EXPECT_FLOAT_EQ(list.opaque[0].viewDepth, 5);
    EXPECT_FLOAT_EQ(list.opaque[1].viewDepth, 10);
    EXPECT_FLOAT_EQ(list.opaque[2].viewDepth, 30);
    EXPECT_EQ(list.opaque[0].color, Color(1, 0, 0));
    EXPECT_EQ(list.opaque[0].highlight, Color(1, 1, 0));
    // Without a material: white toon without a rim.
    EXPECT_EQ(list.opaque[1].kind, ShadeKind::Toon);
    EXPECT_EQ(list.opaque[1].color, Color::White());
    EXPECT_EQ(list.opaque[1].highlight.a, 0);

    ASSERT_EQ(list.transparent.size(), 3u);
    // Blending needs the far surfaces drawn first, so fog and glass share one order: 20, 12, 8.
    EXPECT_FLOAT_EQ(list.transparent[0].viewDepth, 20);
    EXPECT_EQ(list.transparent[1].kind, ShadeKind::Fog);
    EXPECT_FLOAT_EQ(list.transparent[2].viewDepth, 8);
}

TEST_F(SceneDrawListTest, TheViewIsTheMainCameraOrElseTheFirstLiveOne) {
    camera->transform().SetPosition({1, 2, 3});
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    GameObject* other = world.CreateObject("Other");
    // This camera has no main tag, and its half-width rect makes it easy to tell from the main
    // one: 720 * 0.5 = 360 pixels.
    other->AddComponent<Camera>()->rect = {0, 0, 0.5f, 1};

    SceneDrawList list = Collected();
    EXPECT_EQ(list.view, camera->worldToCameraMatrix());
    EXPECT_EQ(list.projection, camera->projectionMatrix());
    EXPECT_EQ(list.cameraPosition, Vector3(1, 2, 3));
    EXPECT_EQ(list.background, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(list.viewport, Vector4(0, 0, 720, 1280));

    // Once the tagged camera is off, the untagged one takes over; with both off there is no view
    // at all.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Collected().viewport, Vector4(0, 0, 360, 1280));
    other->SetActive(false);
    EXPECT_FALSE(Collected().hasCamera);
}

TEST_F(SceneDrawListTest, SkyGradientAndFogComeFromTheirMaterials) {
    const Color top(0.2f, 0.4f, 0.9f), bottom(1, 0.8f, 0.6f), haze(0.9f, 0.9f, 0.8f);
    auto fog = Made("fog", Color(0.5f, 0.5f, 0.5f));
    fog->SetFloat("_FogStart", 10);
    fog->SetFloat("_FogEnd", 40);
    Renderer("Fog", fog, 60);

    // A fog material alone colours the distance fog; there is no gradient.
    SceneDrawList list = Collected();
    EXPECT_FALSE(list.sky.gradient);
    ASSERT_TRUE(list.sky.fog);
    EXPECT_EQ(list.sky.fogColor, Color(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(list.sky.fogStart, 10);
    EXPECT_FLOAT_EQ(list.sky.fogEnd, 40);

    // Not built with Made, which would give the material a colour. This sky must start without
    // one, so that the fog colour still comes from the fog material.
    auto sky = std::make_shared<Material>("sky");
    sky->SetColor("_Color1", top);
    sky->SetColor("_Color2", bottom);
    MeshRenderer* skyRenderer = Renderer("Sky", sky, 100);
    list = Collected();
    ASSERT_TRUE(list.sky.gradient);
    EXPECT_EQ(list.sky.top, top);
    EXPECT_EQ(list.sky.bottom, bottom);
    EXPECT_EQ(list.sky.fogColor, Color(0.5f, 0.5f, 0.5f));  // the sky has no fog colour

    // A sky with a colour of its own is the fog too, at the default distances.
    sky->SetColor("_Color", haze);
    list = Collected();
    // The sky's colour now wins over the fog material, and that material's distances of 10 and 40
    // are dropped along with its colour.
    EXPECT_EQ(list.sky.fogColor, haze);
    EXPECT_FLOAT_EQ(list.sky.fogStart, kDefaultFogStart);
    EXPECT_FLOAT_EQ(list.sky.fogEnd, kDefaultFogEnd);

    skyRenderer->gameObject().SetActive(false);
    // The renderer holds this same material, so changing its shader name is enough to turn the fog
    // card into an ordinary mesh. With the sky off as well, neither source is left.
    fog->shader = "toon";
    list = Collected();
    EXPECT_FALSE(list.sky.gradient);
    EXPECT_FALSE(list.sky.fog);
}

TEST_F(SceneDrawListTest, ParticlesOfLiveSystemsKeepTheirTurnFromFrameToFrame) {
    GameObject* object = world.CreateObject("Sparks");
    auto* sparks = object->AddComponent<ParticleSystem>();
    sparks->burstCount = 5;
    sparks->spread = 90;
    // The object is already active, so the system may have played with its default settings.
    // Clearing it first leaves exactly the five particles of the next burst.
    sparks->Stop(true);
    sparks->Play();
    world.Frame();
    SceneDrawList first = Collected();
    ASSERT_EQ(first.particles.size(), 5u);
    EXPECT_NE(first.particles[0].angle, first.particles[1].angle);
    world.Frame();
    SceneDrawList second = Collected();
    ASSERT_EQ(second.particles.size(), 5u);
    // The same index is the same particle, since none has died between the two frames. Its angle
    // must not depend on anything that changes with time, such as position or age, or the sprite
    // would jitter as it flies.
    EXPECT_FLOAT_EQ(second.particles[3].angle, first.particles[3].angle);
    EXPECT_NE(second.particles[3].position, first.particles[3].position);

    object->SetActive(false);
    EXPECT_TRUE(Collected().particles.empty());
}

}  // namespace
}  // namespace engine
