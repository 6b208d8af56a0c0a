/*
 * Polls the grid each frame and rewrites the fill text or the star sprites only when the result
 * differs from what is shown.
 */
#include "game/ui/PlayProgress.h"

#include "game/blocks/GridManager.h"

void GridFillLabel::Update() {
    const GridManager* grid = GridManager::Instance.get();
    if (!Label || !grid) {
        return;
    }
    std::string text = "FILL ";
    text += std::to_string(grid->IsGridCompleted());
    text += " %";
    if (Label->text != text) {
        Label->text = std::move(text);
    }
}

int CompleteStars::StarsNow() {
    const GridManager* grid = GridManager::Instance.get();
    return grid ? GridManager::StarsFor(grid->IsGridCompleted()) : 0;
}

void CompleteStars::Update() {
    const int stars = StarsNow();
    // shown_ starts at -1, so a first result of 0 still differs and paints the stars empty.
    if (stars == shown_) {
        return;
    }
    shown_ = stars;
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        if (engine::Image* image = Stars[i].get()) {
            image->sprite = static_cast<int>(i) < stars ? FilledSprite : EmptySprite;
        }
    }
}
