#include "game/bot/BotAim.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/grid/GridManager.h"

std::optional<engine::Vector2> ScreenPointOverCell(const GridPosition& start,
                                                   const engine::Vector3& offset) {
    GridManager* grid = GridManager::Instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!grid || !camera) {
        return std::nullopt;
    }
    // Touch input turns the finger into a point on its plane; the block adds its offset to
    // that point and looks for the closest cell. So aim the finger at cell centre - offset.
    engine::Vector3 centre = grid->GetCellPositionByGridPosition(start);
    engine::Vector3 aim = centre - offset;
    aim.y = centre.y;
    engine::Vector3 screen = camera->WorldToScreenPoint(aim);
    return engine::Vector2(screen.x, screen.y);
}

std::optional<engine::Vector2> ButtonCentre(int blockId) {
    BlockUI* bar = BlockUI::Instance.get();
    if (!bar) {
        return std::nullopt;
    }
    BlockButton* button = bar->GetButtonById(blockId);
    if (!button || !button->gameObject().activeInHierarchy()) {
        return std::nullopt;
    }
    if (button->transform().localScale().x < 0.99f) {
        return std::nullopt;  // still coming back after a refused drop
    }
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    return rect->screenRect().center();
}
