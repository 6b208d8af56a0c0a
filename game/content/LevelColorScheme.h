#pragma once
// Gives a level its look: applies the level's colour scheme to the shared sky, ground and
// building materials as soon as the scene is built, before its first frame is drawn.
#include <memory>

#include "engine/core/Component.h"
#include "game/camera/ColorScheme.h"

class LevelColorScheme : public engine::Component {
public:
    std::shared_ptr<Velmora::Level::ColorSchemeObject> Scheme;

    void Awake() override;

    template <class F>
    static void Fields(F& f) {
        f("Scheme", &LevelColorScheme::Scheme);
    }
};
