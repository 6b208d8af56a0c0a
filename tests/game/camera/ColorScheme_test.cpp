/*
 * Applies a colour scheme built in memory to its materials and reads the shader properties back.
 * The scheme's byte channels become floats from 0 to 1, and each colour goes to a named property
 * of the material in its slot.
 */
#include "game/camera/ColorScheme.h"

#include <gtest/gtest.h>

namespace {

using Velmora::Level::ColorSchemeObject;

TEST(ColorSchemeTest, WritesTheSixColoursAsFloatColours) {
    auto sky = std::make_shared<engine::Material>("sky");
    auto fog = std::make_shared<engine::Material>("unlit");
    auto fog1 = std::make_shared<engine::Material>("unlit");
    auto buildings = std::make_shared<engine::Material>("toon");
    ColorSchemeObject asset;
    // A reference, so the assignments below change the asset that ApplyScheme reads.
    auto& s = asset.colorScheme;
    s.skyMaterial = sky;
    s.fogMaterial = fog;
    s.fogMaterial1 = fog1;
    s.buildingsMaterial = buildings;
    s.skyColor1 = {255, 0, 0, 255};
    s.skyColor2 = {0, 51, 0, 255};
    s.fogColor = {0, 0, 102, 128};
    s.fogColor1 = {10, 20, 30, 40};
    s.buildingsColor = {255, 255, 255, 0};
    s.highlightColor = {1, 2, 3, 4};

    asset.ApplyScheme();

    EXPECT_EQ(sky->GetColor("_Color1"), engine::Color(1, 0, 0, 1));
    // 51 / 255 is 0.2.
    EXPECT_EQ(sky->GetColor("_Color2"), engine::Color(0, 0.2f, 0, 1));
    EXPECT_EQ(fog->GetColor("_Color"), engine::Color::FromBytes(0, 0, 102, 128));
    EXPECT_EQ(fog1->GetColor("_Color"), engine::Color::FromBytes(10, 20, 30, 40));
    // Alpha 0 is carried over like the other channels.
    EXPECT_EQ(buildings->GetColor("_Color"), engine::Color(1, 1, 1, 0));
    EXPECT_EQ(buildings->GetColor("_HColor"), engine::Color::FromBytes(1, 2, 3, 4));
    // Each material receives only the properties of its own slot: the sky has no plain colour and
    // the buildings have no gradient colour.
    EXPECT_FALSE(sky->HasProperty("_Color"));
    EXPECT_FALSE(buildings->HasProperty("_Color1"));
}

TEST(ColorSchemeTest, OneMaterialSharedByTwoSlotsAndEmptySlotsAreSkipped) {
    auto shared = std::make_shared<engine::Material>("unlit");
    ColorSchemeObject asset;
    asset.colorScheme.fogMaterial = shared;
    asset.colorScheme.fogMaterial1 = shared;
    asset.colorScheme.fogColor = {255, 0, 0, 255};
    asset.colorScheme.fogColor1 = {0, 0, 255, 255};
    // The sky and buildings slots are empty here; applying must pass over them without touching a
    // null material.
    asset.ApplyScheme();
    // The second fog material is written later, so its colour is the one that stays.
    EXPECT_EQ(shared->GetColor("_Color"), engine::Color(0, 0, 1, 1));
}

}  // namespace
