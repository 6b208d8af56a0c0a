#pragma once
// A headless level for the puzzle's tests: the test world with the UI, finger and physics
// systems, a silent audio device that counts plays, recording haptics, the sound player, and
// an in-memory store, recording analytics, and the small level scene of
// tests/data/scenes/PuzzleTest_Level.json (a grid "###" / "##." with buttons for Pair, Pair and
// Single, a complete button and a win window).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerInput.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"
#include "game/analytics/LevelLengthTimer.h"
#include "game/analytics/TallyraManager.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockRegistration.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/blocks/GridRegistration.h"
#include "game/blocks/TouchInput.h"
#include "game/blocks/UndoStack.h"
#include "game/camera/CameraRegistration.h"
#include "game/camera/MovingCamera.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/Settings.h"
#include "game/settings/SoundManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/LevelHint.h"
#include "game/ui/ScreenRegistration.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

namespace puzzle_test {

inline void RegisterPuzzleTypes() {
    engine::Registry& r = engine::Registry::Instance();
    engine::RegisterTweenTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterInputTypes(r);
    engine::RegisterAudioTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterUITypes(r);
    RegisterGridTypes(r);
    RegisterBlockTypes(r);
    RegisterCameraTypes(r);
    RegisterScreenTypes(r);
}

class PuzzleWorld {
public:
    static constexpr const char* kLevel = "PuzzleTest_Level.json";

    PuzzleWorld() {
        RegisterPuzzleTypes();
        for (const char* name :
             {SoundManager::kBlockPlacedClip, SoundManager::kBlockBackClip, SoundManager::kBlowClip,
              SoundManager::kWinClip, SoundManager::kTapClip}) {
            engine::AudioClips::Register(name,
                                         engine::MakeMonoClip(name, std::vector<float>(441, 0.1f)));
        }
        world.engine().CreateObject("Sound")->AddComponent<SoundManager>();
    }
    ~PuzzleWorld() {
        world.engine().DestroyEverything();
        engine::AudioClips::Clear();
    }
    PuzzleWorld(const PuzzleWorld&) = delete;
    PuzzleWorld& operator=(const PuzzleWorld&) = delete;

    /// Loads the level and runs its first frame (the grid and the bar are built).
    void LoadLevel(const std::string& file = kLevel) {
        world.LoadSceneFile(file);
        world.Step();
    }

    /// The same for a level scene given as JSON.
    void LoadLevelJson(std::string_view json) {
        world.LoadScene(json, "PuzzleTestInline.json");
        world.Step();
    }

    GridManager& grid() { return *GridManager::Instance; }
    BlockUI& bar() { return *BlockUI::Instance; }
    TouchInput& touch() { return *world.Find("Touch")->GetComponent<TouchInput>(); }
    engine::Camera& camera() { return *engine::Camera::main(); }
    engine::Button& completeButton() { return *grid().CompleteButton; }
    engine::CanvasGroup& winWindow() {
        return *world.Find("Canvas/Win")->GetComponent<CanvasGroupWindow>()->group();
    }
    /// The win reports sent so far: completed levels with their score (1 when the complete
    /// button had been offered by the timer).
    std::vector<float> WinReports() const {
        std::vector<float> scores;
        for (const engine::AnalyticsReport& report : analytics.reports()) {
            if (report.event == engine::AnalyticsEvent::GameFinished && report.completed) {
                scores.push_back(report.score);
            }
        }
        return scores;
    }

    /// Where a world point shows on the screen.
    engine::Vector2 ScreenOf(const engine::Vector3& point) {
        const engine::Vector3 screen = camera().WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    /// The screen point over the centre of a grid position (existing or not).
    engine::Vector2 CellScreen(int row, int column) {
        return ScreenOf(grid().GetCellPositionByGridPosition({row, column, 0}));
    }
    engine::Vector2 ButtonScreen(int id) {
        return bar()
            .GetButtonById(id)
            ->GetComponent<engine::RectTransform>()
            ->screenRect()
            .center();
    }

    // The finger path: each call queues raw input and runs one frame.
    void Down(engine::Vector2 at, int finger = 0) {
        world.FingerDown(at, finger);
        world.Step();
    }
    void Move(engine::Vector2 to, int finger = 0) {
        world.FingerMove(to, finger);
        world.Step();
    }
    void Up(engine::Vector2 at, int finger = 0) {
        world.FingerUp(at, finger);
        world.Step();
    }
    /// Presses a bar button, drags the block over a cell until its preview is drawn there (the
    /// block follows the finger's previous point), and lifts the finger there.
    void DragBlock(int buttonId, int row, int column) {
        Down(ButtonScreen(buttonId));
        Move(CellScreen(row, column));
        world.Step();
        Up(CellScreen(row, column));
    }

    int Plays(const char* clip) { return audio.mixer().PlayCount(clip); }
    int LightHaptics() const {
        int count = 0;
        for (const engine::HapticCall& call : haptics.calls()) {
            count += call.kind == engine::HapticKind::LightImpact ? 1 : 0;
        }
        return count;
    }
    /// The live blocks, in creation order.
    std::vector<Block*> Blocks() {
        std::vector<Block*> blocks;
        for (engine::Component* c : world.engine().allComponents()) {
            if (auto* block = dynamic_cast<Block*>(c);
                block && block->IsAlive() && !block->gameObject().destroyPending()) {
                blocks.push_back(block);
            }
        }
        return blocks;
    }

    // The game's systems but the keyboard, with recording services; every class-wide field
    // fresh before and after.
    TestWorld world{TestWorldOptions{.systems = {.keyboard = false},
                                     .services = GameServices::Recording,
                                     .freshClassWideState = true}};
    engine::Store& store = *world.game().store();
    engine::RecordingAnalytics& analytics = *world.game().recordingAnalytics();
    engine::RecordingHaptics& haptics = *world.game().recordingHaptics();
    engine::UISystem& ui = *world.game().ui();
    engine::FingerInput& fingers = *world.game().fingers();
    engine::PhysicsWorld& physics = *world.game().physics();
    engine::AudioSystem& audio = *world.game().audio();
};

}  // namespace puzzle_test
