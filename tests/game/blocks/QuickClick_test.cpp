// A quick click on a block button, its press and release drained into one frame, through the
// two ways input reaches the game from outside: an input script and the SDL event pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "engine/core/Screen.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "game/bot/InputScript.h"
#include "game/bot/ScriptPlayer.h"

namespace {

using engine::Vector2;
using puzzle_test::PuzzleWorld;

class QuickClickTest : public ::testing::Test {
protected:
    QuickClickTest() { puzzle.LoadLevel(); }

    void ExpectButtonBackAndWorking(int id) {
        puzzle.world.StepSeconds(1.0);
        EXPECT_TRUE(puzzle.Blocks().empty());
        BlockButton* button = puzzle.bar().GetButtonById(id);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->gameObject().activeSelf());
        EXPECT_EQ(button->transform().localScale().x, 1.0f);
        puzzle.DragBlock(id, 0, 2);
        EXPECT_TRUE(puzzle.grid().GetCellByGridPosition({0, 2, 0})->Occupied);
    }

    PuzzleWorld puzzle;
};

TEST_F(QuickClickTest, AScriptPressingAndLiftingWithoutAWaitKeepsTheButton) {
    ScriptParseResult script = ParseInputScript("down-button 2\nup\nwait 0.5\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ScriptPlayer player(puzzle.world.input(), script.commands);
    for (int i = 0; i < 200 && !player.finished(); ++i) {
        player.BeforeFrame();
        puzzle.world.Step();
    }
    ASSERT_TRUE(player.finished());
    ExpectButtonBackAndWorking(2);
}

TEST_F(QuickClickTest, AClickDrainedFromSdlInOneFrameKeepsTheButton) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::SdlEventPump pump(nullptr);
    // A window of the screen's size: window points are drawable pixels, y down.
    pump.SetPointerSpace({engine::Screen::width(), engine::Screen::height(),
                          engine::Screen::width(), engine::Screen::height()});
    const Vector2 at = puzzle.ButtonScreen(2);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = engine::Screen::height() - 1 - static_cast<int>(at.y);
        SDL_PushEvent(&event);
    }
    pump.Pump(&puzzle.world.input());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    puzzle.world.Step();
    ExpectButtonBackAndWorking(2);
}

}  // namespace
