/*
 * Steps a simulated world by hand, 120 frames to the second, and checks what a CanvasGroupWindow
 * does to the alpha and input flags of its CanvasGroup while it shows, hides or is disabled. The
 * builders make the window from scene JSON, run its start step and leave its group in the fixture,
 * where the alpha and input checks read it; a test that builds its own window has to set that
 * pointer itself. Expectations placed before a step pin down what a call does at once, those after
 * it what the fade does over time.
 */
#include "game/ui/CanvasGroupWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Time.h"
#include "tests/game/ui/ScreenTestWorld.h"

namespace {

using screens_test::ScreenWorld;

/// A derived window that records its own hide, as the result windows do.
class RecordingWindow : public CanvasGroupWindow {
public:
    using CanvasGroupWindow::HideWindow;
    int ownHides = 0;
    // Overriding one HideWindow overload would hide the base's callback overload by name, hence
    // the using-declaration above.
    void HideWindow() override {
        ++ownHides;
        CanvasGroupWindow::HideWindow();
    }
};

class CanvasGroupWindowTest : public ::testing::Test {
protected:
    /// A hidden window configured by scene data (`fields` of its CanvasGroupWindow), started.
    CanvasGroupWindow* WindowFromScene(const std::string& fields) {
        // The text stops inside the CanvasGroupWindow object so that more fields can follow, which
        // is why a non-empty `fields` has to start with a comma.
        const std::string scene = R"({"objects": [{"name": "Window", "components": [
            {"type": "RectTransform"},
            {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
            {"type": "CanvasGroupWindow")" +
                                  fields + "}]}]}";
        engine::GameObject* object = engine::LoadSceneJson(scene, "Window.json").front();
        env.world.Step();  // the window's start step
        // Points at the newest window: a test that builds a second one loses sight of the first
        // one's group.
        group = object->GetComponent<engine::CanvasGroup>();
        return object->GetComponent<CanvasGroupWindow>();
    }
    CanvasGroupWindow* MakeWindow(float fadeTime, float showDelay = 0) {
        // std::to_string writes six decimals, so 0.25f reaches the loader as 0.250000.
        return WindowFromScene(", \"fadeTime\": " + std::to_string(fadeTime) +
                               ", \"showDelay\": " + std::to_string(showDelay));
    }
    bool InputOn() const { return group->interactable && group->blocksRaycasts; }
    // Not the negation of InputOn: with just one of the two flags set, both helpers return false.
    bool InputOff() const { return !group->interactable && !group->blocksRaycasts; }

    ScreenWorld env;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(CanvasGroupWindowTest, ShowKeepsInputOffThroughDelayAndFadeThenTurnsItOn) {
    CanvasGroupWindow* window = MakeWindow(0.5f, 0.25f);
    int completed = 0;
    window->ShowWindow([&] { ++completed; });

    env.world.StepSeconds(0.24);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "still in the delay";
    EXPECT_TRUE(InputOff());
    float last = 0;
    int frames = 0;
    // The limit of 200 frames makes a show that never completes fail the test instead of hanging
    // it.
    while (completed == 0 && frames < 200) {
        // Checked before the step, so the frame that ends the show and turns input on is left out;
        // the checks after the loop cover it.
        EXPECT_TRUE(InputOff()) << "at alpha " << group->alpha;
        env.world.Step();
        ++frames;
        EXPECT_GE(group->alpha, last);
        last = group->alpha;
    }
    // 0.51 s of fade and delay were left: 61 or 62 frames of 1/120 s.
    EXPECT_NEAR(frames, 61.2, 1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(InputOn());
    // A further second shows that the callback does not run again.
    env.world.StepSeconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(CanvasGroupWindowTest, InputAfterAShowFollowsFullInteractable) {
    for (bool full : {true, false}) {
        CanvasGroupWindow* window = WindowFromScene(
            std::string(", \"fadeTime\": 0.1, \"fullInteractable\": ") + (full ? "true" : "false"));
        window->SimpleShowWindow();
        env.world.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        // For the false case this passes as long as the two flags are not both on.
        EXPECT_EQ(InputOn(), full) << "fullInteractable " << full;
    }
}

TEST_F(CanvasGroupWindowTest, HideTurnsInputOffAtOnceAndCallsBackAtTheEndOfTheFade) {
    CanvasGroupWindow* window = MakeWindow(0.5f);
    window->ShowWindow();
    env.world.StepSeconds(0.6);
    ASSERT_TRUE(InputOn());

    int completed = 0;
    window->HideWindow([&] { ++completed; });
    // No step has run since HideWindow, so input must go off inside the call while alpha has yet
    // to move.
    EXPECT_TRUE(InputOff());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    env.world.StepSeconds(0.25);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_EQ(completed, 0);
    // 0.25 + 0.26 = 0.51 s, just past the 0.5 s fade.
    env.world.StepSeconds(0.26);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(CanvasGroupWindowTest, FadesRunInUnscaledTime) {
    CanvasGroupWindow* window = MakeWindow(0.5f);
    // With the scale at 0 scaled time stands still, so a fade that used it would stay at alpha 0.
    engine::Time::SetTimeScale(0);
    window->ShowWindow();
    env.world.StepSeconds(0.51);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(InputOn());
}

TEST_F(CanvasGroupWindowTest, ZeroFadeCompletesOnTheNextFrame) {
    CanvasGroupWindow* window = MakeWindow(0);
    bool shown = false;
    // Even without a fade the callback waits for a step, so code after ShowWindow in the caller
    // runs before it.
    window->ShowWindow([&] { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    env.world.Step();
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    bool hidden = false;
    window->HideWindow([&] { hidden = true; });
    env.world.Step();
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(CanvasGroupWindowTest, TheLaterOfOverlappingFadesWins) {
    CanvasGroupWindow* window = MakeWindow(0.5f);
    bool showCompleted = false;
    window->ShowWindow([&] { showCompleted = true; });
    // Half of the 0.5 s fade, so the hide meets a show that is still running.
    env.world.StepSeconds(0.25);
    window->HideWindow();
    env.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(showCompleted);
    EXPECT_TRUE(InputOff()) << "a stopped show must not turn input on";

    // And the other way round: a show after a hide ends shown.
    window->HideWindow();
    // The second hide has 0.4 s left when the show starts; were it not stopped, it could pull
    // alpha back to 0.
    env.world.StepSeconds(0.1);
    window->ShowWindow();
    env.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(InputOn());
}

TEST_F(CanvasGroupWindowTest, DisableHidesAtOnceAndStopsARunningShow) {
    CanvasGroupWindow* window = MakeWindow(0.5f);
    window->ShowWindow();
    env.world.StepSeconds(0.25);
    window->DisableWindow();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(InputOff());
    // The show had 0.25 s to go; a second more proves that it no longer runs.
    env.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(InputOff());
}

TEST_F(CanvasGroupWindowTest, CloseButtonRunsTheDerivedWindowsOwnHide) {
    const char* scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Window",
        "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
                       {"type": "CanvasGroup"},
                       {"type": "RecordingWindow", "hasCloseButton": true,
                        "closeButton": {"ref": "Canvas/Window/Close"}, "fadeTime": 0.2}],
        "children": [{"name": "Close", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [200, 400]},
          {"type": "Image"}, {"type": "Button"}]}]}]}]})";
    // Has to come before the load, because the scene names RecordingWindow as a component type.
    // The scene fields set on it, such as closeButton and fadeTime, belong to the base named here.
    engine::Registry::Instance()
        .Component<RecordingWindow>("RecordingWindow")
        .Inherits<CanvasGroupWindow>();
    engine::LoadSceneJson(scene, "CloseButton.json");
    env.world.Step();
    auto* window = env.world.Find("Canvas/Window")->GetComponent<RecordingWindow>();
    group = window->group();
    // Input must be on first, or the InputOff check after the tap would prove nothing.
    ASSERT_TRUE(InputOn());

    env.Tap(*env.world.Find("Canvas/Window/Close"));
    // The count rises only if the button reaches the override through a virtual call; exactly one
    // means that the tap hid the window once.
    EXPECT_EQ(window->ownHides, 1);
    EXPECT_TRUE(InputOff());
    env.world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(CanvasGroupWindowTest, AWindowShownBeforeItsStartStillFades) {
    engine::GameObject* object = env.Element("Window");
    group = ScreenWorld::HiddenGroup(*object);
    // Built by hand because MakeWindow would already run the start step. The fade time keeps its
    // default, and full alpha is expected within two frames.
    auto* window = object->AddComponent<CanvasGroupWindow>();
    window->ShowWindow();  // before any frame: its start step has not run
    env.world.Step(2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(InputOn());
}

}  // namespace
