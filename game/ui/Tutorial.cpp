#include "game/ui/Tutorial.h"

#include "engine/ui/UITweens.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/state/StaticManager.h"
#include "game/ui/UIManager.h"

void Tutorial::OnEnable() {
    gameStartedConnection_ = UIManager::OnGameStarted.Connect([this] { OnGameStarted(); });
    blockSetConnection_ = Block::OnBlockSet.Connect([this](Block& block) { StopTutorial(block); });
}

void Tutorial::OnDisable() {
    gameStartedConnection_.Reset();
    blockSetConnection_.Reset();
}

void Tutorial::OnGameStarted() {
    if (StaticManager::levelID == 0) {
        StartRoutine(StartTutorial(kFirstLevelDelay));
    } else if (StaticManager::levelID == 1) {
        StartRoutine(StartTutorial(kSecondLevelDelay));
    } else if (!HighlightBlocks.empty() && FirstPass()) {
        StartRoutine(StartTutorial(kLessonDelay));
    }
}

// Replayed at random, a level that once brought in a new idea is nothing new any more.
bool Tutorial::FirstPass() {
    const StaticManager* manager = StaticManager::instance.get();
    return manager && StaticManager::levelID < manager->uniqueLevelsCount;
}

engine::Routine Tutorial::StartTutorial(float delay) {
    co_await engine::WaitForSeconds{delay};
    HighlightButton(ButtonIdToHighlight, true);
    ShowHints(true);
}

void Tutorial::StopTutorial(Block& block) {
    // Runs whether or not the hints are up; each run waits for the next button on its own.
    if (block.ID != ButtonIdToHighlight) {
        return;
    }
    HighlightButton(ButtonIdToHighlight, false);
    ShowHints(false);
    StartRoutine(HighlightSecondButton());
}

engine::Routine Tutorial::HighlightSecondButton() {
    co_await engine::WaitForSeconds{kNextButtonDelay};
    // Nothing turns this one off: it pulses until the scene is left.
    HighlightButton(ButtonIdToHighlight + 1, true);
}

void Tutorial::ShowHints(bool show) {
    for (const engine::Ref<engine::GameObject>& marker : HighlightBlocks) {
        if (marker) {
            marker->SetActive(show);
        }
    }
    if (Arrow) {
        if (arrowFade_) {
            arrowFade_->Kill();  // the later fade wins
        }
        arrowFade_ = engine::TweenAlpha(*Arrow, show ? kArrowAlpha : 0.0f, kArrowFadeSeconds);
    }
}

void Tutorial::HighlightButton(int id, bool enable) {
    BlockUI* bar = BlockUI::Instance.get();
    if (BlockButton* button = bar ? bar->GetButtonById(id) : nullptr) {
        button->Highlight(enable);
    }
}
