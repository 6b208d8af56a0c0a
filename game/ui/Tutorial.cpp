#include "game/ui/Tutorial.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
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
    float delay = 0;
    if (StaticManager::levelID == 0) {
        delay = kFirstLevelDelay;
    } else if (StaticManager::levelID == 1) {
        delay = kSecondLevelDelay;
    } else if (!HighlightBlocks.empty() && FirstPass()) {
        delay = kLessonDelay;
    } else {
        return;
    }
    running_ = true;
    StartRoutine(StartTutorial(delay));
}

// Replayed at random, a level that once brought in a new idea is nothing new any more.
bool Tutorial::FirstPass() {
    const StaticManager* manager = StaticManager::instance.get();
    return manager && StaticManager::levelID < manager->uniqueLevelsCount;
}

engine::Routine Tutorial::StartTutorial(float delay) {
    co_await engine::WaitForSeconds{delay};
    // A player who set the hinted block before its hint came has found its place: markers on
    // its cells and an arrow at its missing button would point at nothing.
    if (HintedBlockIsSet()) {
        co_return;
    }
    HighlightButton(ButtonIdToHighlight, true);
    ShowHints(true);
}

void Tutorial::StopTutorial(Block& block) {
    // Runs whether or not the hints are up; each run waits for the next button on its own. A
    // level without a tutorial pulses no button: a pulse there would read as a hint.
    if (!running_ || block.ID != ButtonIdToHighlight) {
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

bool Tutorial::HintedBlockIsSet() const {
    const GridManager* grid = GridManager::Instance.get();
    if (!grid) {
        return false;
    }
    bool set = false;
    grid->PlacedBlockTable().ForEach([&](const PlacedBlocks::Entry& entry) {
        set = set || (entry.block && entry.block->ID == ButtonIdToHighlight);
    });
    return set;
}

// The arrow is placed over the hinted button as the bar first stands. Blocks set before a
// late hint take their buttons out of the bar and the rest close up, so the arrow follows.
void Tutorial::LateUpdate() {
    if (!hintsShown_) {
        return;
    }
    BlockUI* bar = BlockUI::Instance.get();
    BlockButton* button = bar ? bar->GetButtonById(ButtonIdToHighlight) : nullptr;
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* arrow = Arrow ? Arrow->rectTransform() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy() || !own || !arrow) {
        return;
    }
    const auto* target = button->gameObject().GetComponent<engine::RectTransform>();
    const float shift = target->canvasRect().center().x - arrow->canvasRect().center().x;
    if (std::abs(shift) > 0.5f) {
        own->SetAnchoredPosition(own->anchoredPosition() + engine::Vector2(shift, 0));
    }
}

void Tutorial::ShowHints(bool show) {
    hintsShown_ = show;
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
