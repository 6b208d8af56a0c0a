/*
 * Finds what the bot aims at in the running scene: a bar button, a world point or a block not on
 * the grid. Lookups yield an empty result when what they need is absent, which callers must test
 * before use. Button and world points go through ViewToWindow, so they are in the window
 * coordinates that raw finger input is given.
 */
#include "game/bot/BotAim.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/bot/ScreenFit.h"

std::optional<engine::Vector2> ScreenPointOverCell(const GridPosition& start,
                                                   const engine::Vector3& offset) {
    return DropPoint(start, offset);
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
    // A scale of 0.98 is still refused and 0.99 or more is accepted, so the button need not be at
    // exactly full size.
    if (button->transform().localScale().x < 0.99f) {
        return std::nullopt;  // still coming back after a refused drop
    }
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    return engine::Screen::ViewToWindow(rect->screenRect().center());
}

std::optional<engine::Vector2> ScreenPointOf(const engine::Vector3& world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::Screen::ViewToWindow({screen.x, screen.y});
}

Block* LooseBlock(int blockId) {
    for (engine::Component* c : engine::Engine::Current().allComponents()) {
        auto* block = dynamic_cast<Block*>(c);
        // The component list can still hold blocks that are on their way out, so those dead,
        // awaiting destruction or taken back are passed over. The first match in list order wins.
        if (block && block->ID == blockId && block->IsAlive() &&
            !block->gameObject().destroyPending() && !block->Placed() && !block->TakenBack()) {
            return block;
        }
    }
    return nullptr;
}
