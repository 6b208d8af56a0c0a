/*
 * Feeds hand-built SDL events to an SdlEventPump and checks the raw input that comes out. The pump
 * tests queue events with the fixture's helpers and then call Pumped(), which drains SDL's queue
 * into a RawInput and returns the resulting events in the order they were pushed. SDL's queue is
 * shared by the whole process, so the fixture empties it before each test; leftovers would upset
 * the exact event counts. The last test needs no fixture and checks the window-fitting arithmetic
 * alone.
 */
#include "engine/platform/sdl/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/RawInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

// SDL's event queue alone (no video): events pushed here come out of the pump as raw input.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A 360 x 640 point window on a 720 x 1280 pixel drawable, as on a high-DPI screen.
        pump.SetPointerSpace({360, 640, 720, 1280});
    }
    // SDL counts initialisations per subsystem, so this call balances the one in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Motion and button events live in different members of SDL's event union, so the coordinates
    // must go into the member that matches the type. The button argument has no effect on motion.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        SDL_PushEvent(&event);
    }
    // Here x and y are fractions of the window measured from its top left, as SDL reports touches,
    // not points as in Mouse(). The touch device is the same throughout, so fingers differ by
    // fingerId alone.
    void Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }
    // The order matters: Pump() passes the queued events to the RawInput, and Input() must follow
    // before frameEvents() is read.
    std::vector<RawEvent> Pumped() {
        pump.Pump(&input);
        input.Input();
        return input.frameEvents();
    }

    Engine world;
    RawInput input;
    // There is no window to take sizes from, so the tests depend on the SetPointerSpace() call in
    // SetUp.
    SdlEventPump pump{nullptr};
};

TEST_F(SdlEventPumpTest, LeftMouseIsFingerZeroInDrawablePixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: no finger
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    Mouse(SDL_MOUSEMOTION, 100, 320);
    // A second button pressed during the drag must neither start a finger nor move the one that is
    // down.
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONUP, 359, 639);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a mirrored touch
    const std::vector<RawEvent> events = Pumped();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, RawEventType::FingerDown);
    EXPECT_EQ(events[1].type, RawEventType::FingerMove);
    EXPECT_EQ(events[2].type, RawEventType::FingerUp);
    for (const RawEvent& e : events) {
        EXPECT_EQ(e.finger, 0);
    }
    // A mouse point maps to the centre of its 2 x 2 pixel block, and y is flipped. Point (0, 0)
    // gives x = 0.5 * 2 = 1 and y = 1280 - 0.5 * 2 = 1279; point (359, 639) gives (719, 1).
    EXPECT_EQ(events[0].position, Vector2(1, 1279));
    EXPECT_EQ(events[1].position, Vector2(201, 639));
    EXPECT_EQ(events[2].position, Vector2(719, 1));
}

TEST_F(SdlEventPumpTest, TouchesTakeTheSmallestFreeIdFromOne) {
    Touch(SDL_FINGERDOWN, 900, 0.25f, 0.75f);
    Touch(SDL_FINGERDOWN, 901, 0.5f, 0.5f);
    Touch(SDL_FINGERMOTION, 900, 0.5f, 1.0f);
    Touch(SDL_FINGERUP, 900, 0.5f, 1.0f);
    Touch(SDL_FINGERDOWN, 902, 1.0f, 0.0f);    // reuses id 1
    Touch(SDL_FINGERMOTION, 555, 0.1f, 0.1f);  // never went down
    const std::vector<RawEvent> events = Pumped();
    struct Expected {
        RawEventType type;
        int finger;
        Vector2 position;
    };
    // Touch fractions scale straight to pixels with no half-point offset: (0.25, 0.75) gives x =
    // 0.25 * 720 = 180 and y = (1 - 0.75) * 1280 = 320. Finger 900 holds id 1 and 901 holds id 2,
    // so once 900 lifts, 902 gets id 1 rather than 3.
    const Expected expected[] = {
        {RawEventType::FingerDown, 1, {180, 320}},  {RawEventType::FingerDown, 2, {360, 640}},
        {RawEventType::FingerMove, 1, {360, 0}},    {RawEventType::FingerUp, 1, {360, 0}},
        {RawEventType::FingerDown, 1, {720, 1280}},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].finger, expected[i].finger) << i;
        EXPECT_EQ(events[i].position, expected[i].position) << i;
    }
}

TEST_F(SdlEventPumpTest, KeysArriveByNameOncePerPressAndClosingAsksToQuit) {
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_w, 1);  // held: repeats are not presses
    Key(SDL_KEYUP, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(pump.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<RawEvent> events = Pumped();
    // Four key events give three raw ones because the repeat is dropped, and the quit event adds
    // none: it shows up only in quitRequested().
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, RawEventType::KeyDown);
    EXPECT_EQ(events[0].key, "W");
    EXPECT_EQ(events[1].type, RawEventType::KeyUp);
    EXPECT_EQ(events[1].key, "W");
    EXPECT_EQ(events[2].key, "Escape");
    EXPECT_TRUE(pump.quitRequested());
}

TEST_F(SdlEventPumpTest, LosingFocusLiftsEveryFingerThatIsDown) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Touch(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    // The focus loss has already ended this press, so the late release must not produce a second
    // FingerUp; the count of 4 below checks that.
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);  // already lifted
    const std::vector<RawEvent> events = Pumped();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].type, RawEventType::FingerUp);
    EXPECT_EQ(events[2].finger, 0);
    // A forced lift carries no position of its own, so it reports where the finger last was.
    EXPECT_EQ(events[2].position, events[0].position);
    EXPECT_EQ(events[3].type, RawEventType::FingerUp);
    EXPECT_EQ(events[3].finger, 1);
}

TEST(FitWindowToDisplayTest, ShrinksOnlyWhenTheDesignHeightDoesNotFit) {
    struct Case {
        int usableHeight;
        int width, height;
    };
    const Case cases[] = {
        {0, 720, 1280},                       // unknown display
        {1280, 720, 1280},                    // fits exactly
        {1400, 720, 1280}, {1040, 527, 936},  // a 1080p desktop: 90 % of 1040
        {700, 354, 630},
    };
    // The full usable height decides whether the design fits, so 1280 is kept although 90 % of it
    // would be 1152. When it doesn't fit, the height becomes 90 % of the usable height and the
    // width follows the design's shape, rounded: 0.9 * 1040 = 936 and 720 * 936 / 1280 = 526.5,
    // giving 527.
    for (const Case& c : cases) {
        int width = 0, height = 0;
        FitWindowToDisplay(720, 1280, c.usableHeight, 0.9f, width, height);
        EXPECT_EQ(width, c.width) << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.usableHeight;
    }
}

}  // namespace
}  // namespace engine
