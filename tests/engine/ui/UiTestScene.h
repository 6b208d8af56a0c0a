#pragma once
// A small headless UI world: an engine with raw input and the UI system, a screen of the
// reference size and one root canvas. Helpers build elements in canvas pixels.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/RawInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

struct UiTestScene {
    UiTestScene() {
        engine::Screen::SetSize(720, 1280);
        world.AddSystem(&raw);
        world.AddSystem(&ui);
        canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    }
    ~UiTestScene() { engine::Screen::SetSize(720, 1280); }
    UiTestScene(const UiTestScene&) = delete;
    UiTestScene& operator=(const UiTestScene&) = delete;

    engine::Transform& canvasTransform() { return canvas->transform(); }

    /// An element centred on `anchoredPosition` from the middle of its parent.
    engine::RectTransform* Element(const char* name, engine::Transform* parent,
                                   engine::Vector2 size,
                                   engine::Vector2 anchoredPosition = {0, 0}) {
        engine::GameObject* object = world.CreateObject(name, parent ? parent : &canvasTransform());
        auto* rt = object->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    engine::Image* Box(const char* name, engine::Vector2 size,
                       engine::Vector2 anchoredPosition = {0, 0},
                       engine::Transform* parent = nullptr) {
        return Element(name, parent, size, anchoredPosition)
            ->gameObject()
            .AddComponent<engine::Image>();
    }

    /// A finger goes down and comes up again on the next frame.
    void Tap(engine::Vector2 down, engine::Vector2 up, int finger = 0) {
        raw.FingerDown(finger, down);
        world.Frame();
        raw.FingerUp(finger, up);
        world.Frame();
    }
    void Tap(engine::Vector2 at) { Tap(at, at); }

    engine::Engine world;
    engine::RawInput raw;
    engine::UISystem ui;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
