#pragma once
// The first levels' hints: one block button pulses, markers on the grid show where its block
// goes and an arrow fades in. Setting that block takes the hints away, and ten seconds later
// the next button of the bar pulses. Hints that come after a wait are skipped when the block
// is already on the grid. A later level that brings in a new idea has hint markers
// too; there the hint waits, so the player tries first, and shows only on the first pass through
// the levels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class Block;

class Tutorial : public engine::Component {
public:
    /// Grid markers of the hinted block's place, switched on and off together.
    std::vector<engine::Ref<engine::GameObject>> HighlightBlocks;
    /// The button to hint at (a position in the level's block presets).
    int ButtonIdToHighlight = 0;
    /// Its opacity fades; while the hints show, the tutorial's own rectangle moves sideways so
    /// that the arrow stays over the hinted button as the bar closes up.
    engine::Ref<engine::Image> Arrow;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static constexpr float kFirstLevelDelay = 0.25f;
    static constexpr float kSecondLevelDelay = 15.0f;
    static constexpr float kLessonDelay = 15.0f;
    static constexpr float kNextButtonDelay = 10.0f;
    static constexpr float kArrowAlpha = 0.75f;
    static constexpr float kArrowFadeSeconds = 0.25f;

private:
    void OnGameStarted();
    static bool FirstPass();
    engine::Routine StartTutorial(float delay);
    void StopTutorial(Block& block);
    engine::Routine HighlightSecondButton();
    bool HintedBlockIsSet() const;
    /// Hints shown (markers on, arrow in) or taken away.
    void ShowHints(bool show);
    /// A button the bar does not have is skipped.
    static void HighlightButton(int id, bool enable);

    engine::TweenHandle arrowFade_;
    /// This level shows the hints; elsewhere setting a block starts nothing.
    bool running_ = false;
    bool hintsShown_ = false;
    engine::Connection gameStartedConnection_;
    engine::Connection blockSetConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("HighlightBlocks", &Tutorial::HighlightBlocks);
        f("ButtonIdToHighlight", &Tutorial::ButtonIdToHighlight);
        f("Arrow", &Tutorial::Arrow);
    }
};
