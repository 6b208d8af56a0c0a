#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/RawInput.h"
#include "support/TestWorld.h"

namespace {

struct ScreenReset {
    ~ScreenReset() {
        engine::Screen::SetAspectRange(0.0f, 1e6f);
        engine::Screen::SetSize(720, 1280);
    }
};

// Inside the supported shapes the view is the window; outside, a centred view of the nearest
// supported shape.
TEST(Screen, ViewIsTheWindowClampedToTheSupportedShapes) {
    ScreenReset reset;
    engine::Screen::SetAspectRange(9.0f / 21.0f, 3.0f / 4.0f);
    struct Case {
        int w, h;
        engine::ScreenView view;
    };
    for (Case c : {Case{720, 1280, {0, 0, 720, 1280}}, Case{1080, 2400, {0, 0, 1080, 2400}},
                   Case{960, 1280, {0, 0, 960, 1280}}, Case{1280, 720, {370, 0, 540, 720}},
                   Case{1920, 1080, {555, 0, 810, 1080}}, Case{450, 1300, {0, 125, 450, 1050}},
                   Case{900, 2100, {0, 0, 900, 2100}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(engine::Screen::windowWidth(), c.w);
        EXPECT_EQ(engine::Screen::windowHeight(), c.h);
        EXPECT_EQ(engine::Screen::viewX(), c.view.x);
        EXPECT_EQ(engine::Screen::viewY(), c.view.y);
        EXPECT_EQ(engine::Screen::width(), c.view.w);
        EXPECT_EQ(engine::Screen::height(), c.view.h);
        EXPECT_EQ(engine::Screen::boxed(), c.view.w != c.w || c.view.h != c.h);
    }
}

// Fingers are queued in window pixels and read in the view's: a press on the view's corner is
// its origin, whatever the bands beside it.
TEST(Screen, RawInputMovesFingersIntoTheView) {
    ScreenReset reset;
    engine::Screen::SetAspectRange(9.0f / 21.0f, 3.0f / 4.0f);
    TestWorld world;
    engine::Screen::SetSize(1280, 720);
    world.FingerDown({370, 10});
    world.input().KeyDown("W");
    world.Step();
    const auto& events = world.input().frameEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].position, engine::Vector2(0, 10));
    EXPECT_EQ(events[1].key, "W");
    EXPECT_EQ(engine::Screen::ViewToWindow({0, 10}), engine::Vector2(370, 10));
}

}  // namespace
