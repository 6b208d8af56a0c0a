#pragma once
// A headless world for the screen tests: the test world with the keyboard and the UI's pointer
// events, an in-memory store, recording haptics and analytics, every class-wide field of the
// game reset around each test, and helpers that build UI in canvas pixels and tap it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"
#include "game/analytics/LevelLengthTimer.h"
#include "game/analytics/TallyraManager.h"
#include "game/fx/FxRegistration.h"
#include "game/settings/Settings.h"
#include "game/state/StateRegistration.h"
#include "game/state/StaticManager.h"
#include "game/ui/RandomUserGenerator.h"
#include "game/ui/ScreenRegistration.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

namespace screens_test {

inline void ResetGameStatics() {
    RunningGame::ResetClassWideState();
}

struct StaticsReset {
    StaticsReset() { ResetGameStatics(); }
    ~StaticsReset() { ResetGameStatics(); }
};

inline void RegisterTypes() {
    engine::Registry& r = engine::Registry::Instance();
    engine::RegisterTweenTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUITypes(r);
    RegisterStateTypes(r);
    RegisterFxTypes(r);
    RegisterScreenTypes(r);
}

class ScreenWorld {
public:
    explicit ScreenWorld(double fixedDeltaTime = 1.0 / 120.0)
        : world(TestWorldOptions{.fixedDeltaTime = fixedDeltaTime,
                                 .systems = {.fingers = false, .physics = false, .audio = false},
                                 .services = GameServices::Recording,
                                 .freshClassWideState = true}) {
        RegisterTypes();
    }

    engine::Engine& engine() { return world.engine(); }

    // Building UI in code ----------------------------------------------------------------------
    /// The scene's root canvas, made on first use.
    engine::Transform& canvas() {
        if (!canvas_) {
            canvas_ = world.engine().CreateObject("Canvas")->AddComponent<engine::Canvas>();
        }
        return canvas_->transform();
    }
    /// A UI element of `size` centred `at` canvas pixels from its parent's centre.
    engine::GameObject* Element(const std::string& name, engine::Transform* parent = nullptr,
                                engine::Vector2 size = {100, 100}, engine::Vector2 at = {0, 0}) {
        engine::GameObject* object = world.engine().CreateObject(name, parent ? parent : &canvas());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return object;
    }
    /// A button with a graphic that catches pointers.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                               engine::Vector2 at = {0, 0}) {
        engine::GameObject* object = Element(name, parent, {160, 80}, at);
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
    engine::Text* MakeText(const std::string& name, engine::Transform* parent,
                           engine::Vector2 at = {0, 0}) {
        return Element(name, parent, {300, 60}, at)->AddComponent<engine::Text>();
    }
    /// A canvas group as a hidden window's: transparent, no input.
    static engine::CanvasGroup* HiddenGroup(engine::GameObject& object) {
        auto* group = object.AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
        return group;
    }

    // Input ------------------------------------------------------------------------------------
    /// A finger goes down on the centre of `control` and comes up on the next frame.
    void Tap(const engine::GameObject& control) {
        engine::Vector2 at = control.GetComponent<engine::RectTransform>()->screenRect().center();
        world.FingerDown(at);
        world.Step();
        world.FingerUp(at);
        world.Step();
    }
    void PressKey(const std::string& key) {
        world.input().KeyDown(key);
        world.Step();
        world.input().KeyUp(key);
        world.Step();
    }

    // Level scenes -----------------------------------------------------------------------------
    /// Every build index holds a state manager (configured by `configureManager`; copies in later
    /// scenes destroy themselves) and the objects of `uiJson`, as each level scene does.
    void UseLevelScenes(std::string uiJson, int count = 3,
                        std::function<void(StaticManager&)> configureManager = {}) {
        std::vector<engine::BuildEntry> build;
        for (int i = 0; i < count; ++i) {
            build.push_back({"Level_" + std::to_string(i), "Level_" + std::to_string(i) + ".json"});
        }
        world.engine().SetBuildList(build);
        world.engine().SetSceneBuilder(
            [this, uiJson = std::move(uiJson), configureManager](const engine::BuildEntry& entry) {
                engine::Engine& e = world.engine();
                e.BeginBuild();
                auto* manager = e.CreateObject("StaticManager")->AddComponent<StaticManager>();
                manager->uniqueLevelsCount = static_cast<int>(e.buildList().size());
                if (configureManager) {
                    configureManager(*manager);
                }
                e.EndBuild({&manager->gameObject()});
                engine::LoadSceneJson(uiJson, entry.path);
                loadedScenes.push_back(entry.name);
            });
    }
    /// Opens build index 0 as the program does and lets the state manager's start step load
    /// the level it picks.
    void OpenProgram() {
        world.OpenScene(0);
        world.Step();
    }

    // The game's keyboard and UI systems, with recording services; every class-wide field
    // fresh before and after.
    TestWorld world;
    engine::RecordingHaptics& haptics = *world.game().recordingHaptics();
    engine::RecordingAnalytics& analytics = *world.game().recordingAnalytics();
    std::vector<std::string> loadedScenes;
    engine::Store& store() { return *world.game().store(); }

private:
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace screens_test
