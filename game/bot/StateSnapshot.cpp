#include "game/bot/StateSnapshot.h"

#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/FingerInput.h"
#include "engine/platform/Haptics.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/UndoStack.h"
#include "game/bot/ControlRole.h"
#include "game/bot/LevelReader.h"
#include "game/grid/GridManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/LevelHint.h"
#include "game/ui/PlayProgress.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinScreen.h"

using engine::Json;

namespace {

const char* StatusName(GameStatus status) {
    switch (status) {
        case GameStatus::Menu:
            return "Menu";
        case GameStatus::Shop:
            return "Shop";
        case GameStatus::Ride:
            return "Ride";
        case GameStatus::Fly:
            return "Fly";
    }
    return "Menu";
}

Json Position(const GridPosition& p, bool withTier) {
    Json j = Json::array({p.row, p.column});
    if (withTier) {
        j.push_back(p.tier);
    }
    return j;
}

Json GridState() {
    Json grid = {{"cells", Json::array()}, {"occupied", Json::array()}, {"fill", 0}};
    GridManager* manager = GridManager::Instance.get();
    if (!manager) {
        return grid;
    }
    for (const Cell& cell : manager->GridCells()) {
        grid["cells"].push_back(Position(cell.GridPosition(), false));
        if (cell.Occupied) {
            grid["occupied"].push_back(Position(cell.GridPosition(), false));
        }
    }
    grid["fill"] = manager->IsGridCompleted();
    for (engine::Component* c : engine::Engine::Current().allComponents()) {
        if (auto* label = dynamic_cast<GridFillLabel*>(c); label && label->Label) {
            grid["fillLabel"] = label->Label->text;  // what the HUD shows of it
            break;
        }
    }
    return grid;
}

Json PresetsState() {
    Json presets = Json::array();
    std::optional<LevelPuzzle> puzzle = ReadOpenLevel();
    if (!puzzle) {
        return presets;
    }
    for (std::size_t i = 0; i < puzzle->blocks.size(); ++i) {
        const LevelBlock& block = puzzle->blocks[i];
        Json cells = Json::array();
        for (const GridPosition& p : block.cells) {
            cells.push_back(Position(p, true));
        }
        presets.push_back({{"id", static_cast<int>(i)},
                           {"cells", cells},
                           {"offset", {block.offset.x, block.offset.y, block.offset.z}}});
    }
    return presets;
}

Json ButtonsState() {
    Json buttons = Json::array();
    if (BlockUI* bar = BlockUI::Instance.get()) {
        for (const auto& button : bar->Buttons()) {
            if (!button) {
                continue;
            }
            buttons.push_back({{"id", button->ID()},
                               {"active", button->gameObject().activeInHierarchy()},
                               {"scale", button->transform().localScale().x}});
        }
    }
    return buttons;
}

Json BlocksState() {
    Json blocks = Json::array();
    GridManager* manager = GridManager::Instance.get();
    for (engine::Component* c : engine::Engine::Current().allComponents()) {
        auto* block = dynamic_cast<Block*>(c);
        if (!block || !block->IsAlive() || block->gameObject().destroyPending()) {
            continue;
        }
        Json cells = Json::array();
        if (manager) {
            if (const std::vector<int>* covered = manager->PlacedBlockTable().Find(*block)) {
                for (int index : *covered) {
                    const Cell& cell = manager->GridCells()[static_cast<std::size_t>(index)];
                    cells.push_back(Position(cell.GridPosition(), false));
                }
            }
        }
        blocks.push_back({{"id", block->ID}, {"placed", block->Placed()}, {"cells", cells}});
    }
    return blocks;
}

Json WindowState(CanvasGroupWindow* window) {
    if (!window || !window->group()) {
        return {{"alpha", 0.0f}, {"interactable", false}};
    }
    engine::CanvasGroup* group = window->group();
    return {{"alpha", group->alpha}, {"interactable", group->interactable}};
}

Json WinState() {
    Json win = {{"stars", Json::array()},
                {"rewardLabel", ""},
                {"bonus", 0},
                {"bonusLabel", ""},
                {"claimScale", 0.0f}};
    UIManager* ui = UIManager::instance.get();
    auto* screen = ui ? dynamic_cast<Velmora::UI::WinScreen*>(ui->winScreen.get()) : nullptr;
    if (!screen) {
        return win;
    }
    for (const auto& star : screen->endGameStars) {
        win["stars"].push_back(
            star.coloredStarImage ? star.coloredStarImage->transform().localScale().x : 0.0f);
    }
    if (screen->_reward.rewardLabel) {
        win["rewardLabel"] = screen->_reward.rewardLabel->text;
    }
    win["bonus"] = screen->Bonus();
    if (screen->_reward.bonusLabel) {
        win["bonusLabel"] = screen->_reward.bonusLabel->text;
    }
    if (screen->claimButton) {
        win["claimScale"] = screen->claimButton->transform().localScale().x;
    }
    return win;
}

Json PlayerState() {
    std::string stored = engine::Store::Current().GetString("PlayerData");
    if (stored.empty()) {
        return nullptr;
    }
    try {
        return Json::parse(stored);
    } catch (const std::exception&) {
        return stored;  // unreadable: shown as the text it is
    }
}

// What is in force, which the settings switches only show.
Json SettingsState() {
    const SoundManager* sound = SoundManager::Instance.get();
    return {{"sound", sound != nullptr && sound->enableSound},
            {"vibration", StaticManager::vibrationEnabled}};
}

Json FingersState() {
    Json fingers = Json::array();
    if (const engine::FingerInput* input = engine::FingerInput::Current()) {
        for (const engine::Finger* finger : input->fingers()) {
            if (finger->IsActive) {
                fingers.push_back({{"id", finger->index},
                                   {"x", finger->ScreenPosition.x},
                                   {"y", finger->ScreenPosition.y}});
            }
        }
    }
    return fingers;
}

}  // namespace

Json CaptureState() {
    const engine::Engine& engine = engine::Engine::Current();
    engine::SceneInfo scene = engine::SceneManager::GetActiveScene();
    Json state;
    state["frame"] = engine.clock().frameCount;
    state["time"] = static_cast<float>(engine.clock().time);
    state["scene"] = {{"buildIndex", scene.buildIndex}, {"name", scene.name}};
    state["levelID"] = StaticManager::levelID;
    state["starsCollected"] = StaticManager::starsCollected;
    state["moneyCollectedOnLevel"] = StaticManager::moneyCollectedOnLevel;
    StaticManager* manager = StaticManager::instance.get();
    state["gameStatus"] = manager ? StatusName(manager->gameStatus) : "Menu";
    state["debugMode"] = manager ? manager->debugMode : false;
    state["money"] = manager ? manager->playerData.money : 0;
    state["player"] = PlayerState();
    state["grid"] = GridState();
    state["presets"] = PresetsState();
    state["buttons"] = ButtonsState();
    state["blocks"] = BlocksState();
    Json complete = {{"interactable", false}, {"scale", 0.0f}};
    if (GridManager* grid = GridManager::Instance.get(); grid && grid->CompleteButton) {
        complete = {{"interactable", grid->CompleteButton->interactable},
                    {"scale", grid->CompleteButton->transform().localScale().x}};
    }
    complete["stars"] = CompleteStars::StarsNow();
    state["completeButton"] = complete;
    state["undo"] = {{"available", UndoStack::Instance && UndoStack::Instance->CanUndo()}};
    if (LevelHint* hint = LevelHint::Instance.get()) {
        if (const std::optional<Hint>& shown = hint->Shown()) {
            Json cells = Json::array();
            for (const GridPosition& p : shown->cells) {
                cells.push_back(Position(p, false));
            }
            state["hint"] = {{"kind", shown->kind == Hint::Kind::Place ? "place" : "remove"},
                             {"blockId", shown->blockId},
                             {"start", Position(shown->start, false)},
                             {"cells", cells}};
        }
        state["hintButton"] = {{"interactable", hint->CanHint()},
                               {"price", LevelHint::Price()},
                               {"searching", hint->Searching()}};
        if (hint->MessageLabel) {
            state["message"] = hint->MessageLabel->text;
        }
    }
    UIManager* ui = UIManager::instance.get();
    state["windows"] = {{"menu", WindowState(ui ? ui->menuGroup.get() : nullptr)},
                        {"inGame", WindowState(ui ? ui->inGameGroup.get() : nullptr)},
                        {"win", WindowState(ui ? ui->winScreen.get() : nullptr)},
                        {"lose", WindowState(ui ? ui->loseScreen.get() : nullptr)}};
    state["win"] = WinState();
    Json controls = Json::object();
    for (ControlRole* control : ControlRole::All()) {
        if (controls.contains(control->role) && !control->Visible()) {
            continue;  // two of a role (the claims): the one on screen wins
        }
        engine::Vector2 centre = control->ScreenCentre();
        controls[control->role] = {
            {"x", centre.x}, {"y", centre.y}, {"visible", control->Visible()}};
    }
    state["controls"] = controls;
    state["settings"] = SettingsState();
    const engine::AudioMixer* mixer = engine::AudioMixer::Current();
    state["audio"] = {{"played", mixer ? mixer->playCount() : 0}};
    state["haptics"] = {{"played", engine::Haptics::Current().played()}};
    state["fingers"] = FingersState();
    return state;
}

bool WriteStateSnapshot(const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (out) {
        out << CaptureState().dump(2) << "\n";
    }
    if (!out) {
        engine::Log::Error("The state snapshot cannot be written to " + path);
        return false;
    }
    return true;
}
