/*
 * Queues key presses on RawInput, runs frames and asks the static Keyboard queries what they see.
 * The down and up answers hold for one frame, while GetKey stays true from press to release.
 */
#include "engine/input/Keyboard.h"

#include <gtest/gtest.h>

#include "engine/input/RawInput.h"

namespace engine {
namespace {

TEST(KeyboardTest, KeyWentDownOnlyInItsFrame) {
    Engine world;
    RawInput raw;
    Keyboard keyboard;
    world.AddSystem(&raw);
    world.AddSystem(&keyboard);

    raw.KeyDown("W");
    world.Frame();
    EXPECT_TRUE(Keyboard::GetKeyDown("W"));
    // Names match whatever their case: the key was pressed as W.
    EXPECT_TRUE(Keyboard::GetKeyDown("w"));
    EXPECT_FALSE(Keyboard::GetKeyDown("E"));
    world.Frame();
    EXPECT_FALSE(Keyboard::GetKeyDown("W"));
    EXPECT_TRUE(Keyboard::GetKey("W"));

    // Pressed again without a release in between (an input script does this): a new press.
    raw.KeyDown("W");
    world.Frame();
    EXPECT_TRUE(Keyboard::GetKeyDown("W"));

    raw.KeyUp("W");
    world.Frame();
    EXPECT_TRUE(Keyboard::GetKeyUp("W"));
    EXPECT_FALSE(Keyboard::GetKey("W"));
    world.Frame();
    EXPECT_FALSE(Keyboard::GetKeyUp("W"));

    // Both systems are locals destroyed before world, so they are taken out first.
    world.RemoveSystem(&keyboard);
    world.RemoveSystem(&raw);
}

TEST(KeyboardTest, NoKeyboardMeansNoKeys) {
    ASSERT_EQ(Keyboard::Current(), nullptr);
    EXPECT_FALSE(Keyboard::GetKeyDown("W"));
}

}  // namespace
}  // namespace engine
