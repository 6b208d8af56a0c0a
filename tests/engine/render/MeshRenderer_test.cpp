/*
 * Checks how renderers share materials and how a colour tween drives one. Reading material() gives
 * a renderer its own copy and puts it in sharedMaterial, while other renderers keep the original.
 * The tween tests step the engine frame by frame, since a tween advances only as frames run, and
 * cover both a normal finish and a material that disappears midway.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MaterialTween.h"

namespace engine {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(MeshRendererTest, OwnMaterialChangesOnlyThatRenderer) {
    Engine world;
    auto glass = std::make_shared<Material>("glass");
    glass->SetColor("_Color", Color(1, 1, 1, 0.5f));
    MeshRenderer* a = world.CreateObject("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = world.CreateObject("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = glass;
    b->sharedMaterial = glass;

    Material& own = a->material();
    own.SetColor("_Color", Color(1, 0, 0));
    EXPECT_EQ(&a->material(), &own);  // the copy is made once
    EXPECT_EQ(a->sharedMaterial.get(), &own);
    EXPECT_EQ(own.shader, "glass");
    ExpectColor(glass->GetColor("_Color"), Color(1, 1, 1, 0.5f));
    ExpectColor(b->sharedMaterial->GetColor("_Color"), Color(1, 1, 1, 0.5f));

    // A material assigned after the copy is where the next copy starts from.
    auto sky = std::make_shared<Material>("sky");
    sky->SetColor("_Color1", Color(0, 0, 1));
    a->sharedMaterial = sky;
    // Replacing sharedMaterial ends the use of the earlier copy: the next material() call copies
    // sky, and nothing from glass carries over.
    EXPECT_NE(&a->material(), sky.get());
    ExpectColor(a->material().GetColor("_Color1"), Color(0, 0, 1));
    EXPECT_FALSE(a->material().HasProperty("_Color"));
}

TEST(MaterialTweenTest, ColourMovesFromItsValueAtTheStartToTheTarget) {
    Engine world;
    auto material = std::make_shared<Material>();
    material->SetColor("_HColor", Color(0, 0, 0));
    TweenHandle tween = TweenMaterialColor(material, Color(1, 1, 1), 0.5f, "_HColor");
    tween->SetDelay(0.1f).SetEase(Ease::Linear);
    world.Frame();
    material->SetColor("_HColor", Color(0, 0.5f, 1));  // changed during the delay
    for (int i = 0; i < 11 + 30; ++i) {                // the rest of the 0.1 s delay, then 0.25 s
        world.Frame();
    }
    // The start colour is read when the delay ends, not when the tween is made. Halfway from (0,
    // 0.5, 1) to white is (0.5, 0.75, 1); starting from the original black would give 0.5 in all
    // three.
    ExpectColor(material->GetColor("_HColor"), Color(0.5f, 0.75f, 1));
    // At 120 frames a second 30 more would finish the tween; the extra ten show that the colour
    // stays at the target.
    for (int i = 0; i < 40; ++i) {
        world.Frame();
    }
    EXPECT_TRUE(tween->IsComplete());
    ExpectColor(material->GetColor("_HColor"), Color(1, 1, 1));
}

TEST(MaterialTweenTest, EndsSilentlyWhenTheMaterialIsGone) {
    Engine world;
    auto material = std::make_shared<Material>();
    TweenHandle tween = TweenMaterialColor(material, Color(1, 0, 0), 0.5f);
    world.Frame();
    world.Frame();
    // The tween must not keep the material alive: this drops the test's only reference, and the
    // next frame ends the tween without marking it complete.
    material.reset();
    world.Frame();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsComplete());
}

}  // namespace
}  // namespace engine
