#pragma once
// What the in-game HUD shows of the grid: how full it is (near the level label) and, on the
// complete button, the stars a press would earn now.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

/// "FILL 40 %" from the live grid.
class GridFillLabel : public engine::Component {
public:
    engine::Ref<engine::Text> Label;

    void Update() override;

    template <class F>
    static void Fields(F& f) {
        f("Label", &GridFillLabel::Label);
    }
};

/// Three star images on the complete button, filled for the stars a press earns now.
class CompleteStars : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> Stars;
    std::shared_ptr<engine::Sprite> FilledSprite;
    std::shared_ptr<engine::Sprite> EmptySprite;

    /// The stars a press of the complete button earns at the grid's fill now.
    static int StarsNow();

    void Update() override;

private:
    int shown_ = -1;

public:
    template <class F>
    static void Fields(F& f) {
        f("Stars", &CompleteStars::Stars);
        f("FilledSprite", &CompleteStars::FilledSprite);
        f("EmptySprite", &CompleteStars::EmptySprite);
    }
};
