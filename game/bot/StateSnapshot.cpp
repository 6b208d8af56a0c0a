/*
 * Gathers the running game's state into one JSON object and writes it to a file as indented text.
 * CaptureState builds it part by part with the helpers above it. The screen is measured once, and
 * that one report supplies the rectangles of the grid, the buttons and the controls as well as the
 * layout problems, so they agree with one another. Singletons may be null, depending on the scene;
 * their parts then hold default values or are left out.
 */
#include "game/bot/StateSnapshot.h"

#include <fstream>

#include "engine/assets/Json.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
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
#include "game/blocks/GridManager.h"
#include "game/blocks/TouchInput.h"
#include "game/blocks/UndoStack.h"
#include "game/bot/BotAim.h"
#include "game/bot/ControlRole.h"
#include "game/bot/ScreenFit.h"
#include "game/settings/SoundManager.h"
#include "game/solver/LevelReader.h"
#include "game/state/StaticManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/LevelHint.h"
#include "game/ui/PlayProgress.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinScreen.h"

using engine::Json;

namespace {

// The switch has no default, so compilers can warn when a status is added without a name. The
// return after it covers a value outside the enum.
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

// Row 2, column 3, tier 1 becomes [2, 3], or [2, 3, 1] with the tier. Block shapes need the tier;
// positions on the grid are written without it.
Json Position(const GridPosition& p, bool withTier) {
    Json j = Json::array({p.row, p.column});
    if (withTier) {
        j.push_back(p.tier);
    }
    return j;
}

Json RectJson(const engine::Rect& r) {
    return Json::array({r.x, r.y, r.width, r.height});
}

/// The placement of a named item of the screen report; null when the report has none.
const ScreenItem* FindItem(const ScreenFitReport& report, const std::string& name) {
    // Names can repeat, since two controls may share a role. The first match holds until a visible
    // one turns up, and among several visible ones the last wins.
    const ScreenItem* found = nullptr;
    for (const ScreenItem& item : report.items) {
        if (item.name == name && (!found || item.visible)) {
            found = &item;
        }
    }
    return found;
}

// An item absent from the report still gets both keys, so a reader of the snapshot need not test
// for them.
void AddPlacement(Json& j, const ScreenItem* item) {
    j["rect"] = item ? RectJson(item->rect) : Json::array({0.0f, 0.0f, 0.0f, 0.0f});
    j["inside"] = item ? item->inside : false;
}

/// The offset of the block being dragged, else of the level's first block.
engine::Vector3 DragOffset() {
    if (auto* touch = engine::Engine::Current().FindComponent<TouchInput>()) {
        if (Block* block = touch->ActiveBlock()) {
            return block->offset;
        }
    }
    // With no drag under way the drop points hold for the level's first block only. Offsets are
    // stored per block, so for another block the points are right once it is being dragged and a
    // new snapshot is taken.
    std::optional<LevelPuzzle> puzzle = ReadOpenLevel();
    return puzzle && !puzzle->blocks.empty() ? puzzle->blocks.front().offset
                                             : engine::Vector3{0, 0, 0};
}

/// The landing markers the dragged block shows: [row, column, "fits" | "misfit"].
Json MarkersState() {
    Json markers = Json::array();
    auto* touch = engine::Engine::Current().FindComponent<TouchInput>();
    Block* block = touch ? touch->ActiveBlock() : nullptr;
    if (!block) {
        return markers;
    }
    for (const auto& marker : block->HighlightBlocks()) {
        // Entries can be null, and hidden markers are passed over, so the list holds only what is
        // lit at this moment.
        if (!marker || !marker->Shown()) {
            continue;
        }
        const GridPosition& p = marker->MarkedCell();
        markers.push_back(Json::array({p.row, p.column, marker->ShowsWrong() ? "misfit" : "fits"}));
    }
    return markers;
}

// Adds the screen side to the object that GridState built, writing through the reference.
// CaptureState relies on that and ignores the returned copy.
Json GridScreen(Json& grid, const ScreenFitReport& report) {
    grid["screenRect"] = RectJson(report.grid);
    Json drops = Json::array();
    GridManager* manager = GridManager::Instance.get();
    if (manager) {
        const engine::Vector3 offset = DragOffset();
        for (const Cell& cell : manager->GridCells()) {
            const GridPosition p = cell.GridPosition();
            // Where to let go so that the block's origin cell lands on this cell. Without a camera
            // there is no point and the list stays empty.
            if (std::optional<engine::Vector2> at = DropPoint(p, offset)) {
                drops.push_back(Json::array({p.row, p.column, at->x, at->y}));
            }
        }
    }
    grid["dropPoints"] = drops;
    Json cellRects = Json::array();
    if (manager) {
        const auto& cells = manager->GridCells();
        // The report lists its rectangles in GridCells() order, so the index pairs them. The
        // second bound matters without a camera, when the report has no cells while the grid does.
        for (std::size_t i = 0; i < cells.size() && i < report.cells.size(); ++i) {
            const GridPosition p = cells[i].GridPosition();
            const engine::Rect& r = report.cells[i];
            cellRects.push_back(Json::array({p.row, p.column, r.x, r.y, r.width, r.height}));
        }
    }
    grid["cellRects"] = cellRects;
    grid["markers"] = MarkersState();
    return grid;
}

Json GridState() {
    // These keys are present even without a grid, so a snapshot from a menu has the same basic
    // shape as one from a level.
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
    // Takes the first fill label that has a text attached. When there is none, the fillLabel key
    // is left out rather than set to an empty text.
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
        // The id is the block's index in the puzzle, the same number the drop plan uses to look up
        // buttons. It comes from the level, not from the live blocks, so presets do not change as
        // blocks are placed.
        presets.push_back({{"id", static_cast<int>(i)},
                           {"cells", cells},
                           {"offset", {block.offset.x, block.offset.y, block.offset.z}}});
    }
    return presets;
}

Json ButtonsState(const ScreenFitReport& report) {
    Json buttons = Json::array();
    if (BlockUI* bar = BlockUI::Instance.get()) {
        for (const auto& button : bar->Buttons()) {
            if (!button) {
                continue;
            }
            // The scale is reported beside the active flag because an active button can still be
            // shrunk.
            Json j = {{"id", button->ID()},
                      {"active", button->gameObject().activeInHierarchy()},
                      {"scale", button->transform().localScale().x}};
            // The name must be built exactly as ScreenFit builds it, or the button gets an empty
            // rectangle.
            AddPlacement(j, FindItem(report, "button " + std::to_string(button->ID())));
            buttons.push_back(j);
        }
    }
    return buttons;
}

Json BlocksState() {
    Json blocks = Json::array();
    GridManager* manager = GridManager::Instance.get();
    for (engine::Component* c : engine::Engine::Current().allComponents()) {
        auto* block = dynamic_cast<Block*>(c);
        // A block waiting to be destroyed can still be in the component list; reporting it would
        // show a block the game has already given up.
        if (!block || !block->IsAlive() || block->gameObject().destroyPending()) {
            continue;
        }
        Json cells = Json::array();
        if (manager) {
            // The table stores indices into GridCells(), which are turned back into rows and
            // columns here. A block without an entry keeps an empty list.
            if (const std::vector<int>* covered = manager->PlacedBlockTable().Find(*block)) {
                for (int index : *covered) {
                    const Cell& cell = manager->GridCells()[static_cast<std::size_t>(index)];
                    cells.push_back(Position(cell.GridPosition(), false));
                }
            }
        }
        int lit = 0;
        for (const auto& marker : block->HighlightBlocks()) {
            lit += marker && marker->Shown() ? 1 : 0;
        }
        // Stays null when the block's position cannot be projected, which keeps that apart from a
        // real point at 0, 0.
        Json screen = nullptr;
        if (std::optional<engine::Vector2> at = ScreenPointOf(block->transform().position())) {
            screen = {{"x", at->x}, {"y", at->y}};
        }
        blocks.push_back({{"id", block->ID},
                          {"placed", block->Placed()},
                          {"cells", cells},
                          {"screen", screen},
                          {"lit", lit}});
    }
    return blocks;
}

Json WindowState(CanvasGroupWindow* window) {
    // A missing window reads as faded out and not interactable, so the window entries look alike
    // in scenes with and without a UIManager.
    if (!window || !window->group()) {
        return {{"alpha", 0.0f}, {"interactable", false}};
    }
    engine::CanvasGroup* group = window->group();
    return {{"alpha", group->alpha}, {"interactable", group->interactable}};
}

Json WinState() {
    // Defaults for each key come first, and the values are filled in one by one, because the
    // labels, images and button of the window may each be unset.
    Json win = {{"stars", Json::array()},
                {"rewardLabel", ""},
                {"bonus", 0},
                {"bonusLabel", ""},
                {"claimScale", 0.0f}};
    UIManager* ui = UIManager::instance.get();
    // The cast gives null both for an unset window and for one of another type, so the single test
    // below covers the two.
    auto* screen = ui ? dynamic_cast<Velmora::UI::WinScreen*>(ui->winScreen.get()) : nullptr;
    if (!screen) {
        return win;
    }
    for (const auto& star : screen->endGameStars) {
        // A star without an image is written as 0 rather than skipped, so positions in the list
        // match endGameStars.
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
    // Reads the saved text, not the player data in memory. The money field of the snapshot comes
    // from memory, so the two can differ until the game saves. Null means nothing is stored.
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
    // Without a SoundManager sound counts as off; the vibration flag is static and needs no
    // instance.
    return {{"sound", sound != nullptr && sound->enableSound},
            {"vibration", StaticManager::vibrationEnabled}};
}

Json FingersState() {
    Json fingers = Json::array();
    if (const engine::FingerInput* input = engine::FingerInput::Current()) {
        for (const engine::Finger* finger : input->fingers()) {
            // Inactive entries of the finger list are passed over, so only active touches appear.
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
    // The level counters above are static and can be read in any scene, while status, debug mode
    // and money need the instance and fall back to "Menu", false and 0.
    state["gameStatus"] = manager ? StatusName(manager->gameStatus) : "Menu";
    state["debugMode"] = manager ? manager->debugMode : false;
    state["money"] = manager ? manager->playerData.money : 0;
    state["player"] = PlayerState();
    const ScreenFitReport screen = MeasureScreenFit();
    state["window"] = {{"width", engine::Screen::windowWidth()},
                       {"height", engine::Screen::windowHeight()}};
    state["view"] = RectJson(screen.view);
    state["grid"] = GridState();
    // Has to follow the line above: it extends the stored grid object in place, and a later
    // assignment to that key would wipe out the additions.
    GridScreen(state["grid"], screen);
    state["presets"] = PresetsState();
    state["buttons"] = ButtonsState(screen);
    state["blocks"] = BlocksState();
    Json complete = {{"interactable", false}, {"scale", 0.0f}};
    if (GridManager* grid = GridManager::Instance.get(); grid && grid->CompleteButton) {
        complete = {{"interactable", grid->CompleteButton->interactable},
                    {"scale", grid->CompleteButton->transform().localScale().x}};
    }
    // Added only now because the block above may replace the whole object, which would lose a key
    // set earlier.
    complete["stars"] = CompleteStars::StarsNow();
    state["completeButton"] = complete;
    // The null test comes first, so a scene without an undo stack reports false instead of calling
    // through a null pointer.
    state["undo"] = {{"available", UndoStack::Instance && UndoStack::Instance->CanUndo()}};
    if (LevelHint* hint = LevelHint::Instance.get()) {
        // The hint key exists only while a hint is shown. The button's state below is written
        // whenever there is a LevelHint, shown hint or not.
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
        // The first control of a role is stored, and a later one replaces it only when visible.
        // With a visible one first and a hidden one second, the hidden one is skipped. FindItem
        // follows the same rule, so the centre and the rectangle come from the same control.
        if (controls.contains(control->role) && !control->Visible()) {
            continue;  // two of a role (the claims): the one on screen wins
        }
        // ScreenCentre is relative to the game's view; converting it puts it in the same window
        // pixels as the rectangles.
        engine::Vector2 centre = engine::Screen::ViewToWindow(control->ScreenCentre());
        controls[control->role] = {
            {"x", centre.x}, {"y", centre.y}, {"visible", control->Visible()}};
        // Comes after the assignment above, which replaces the whole entry and would drop rect and
        // inside.
        AddPlacement(controls[control->role], FindItem(screen, control->role));
    }
    state["controls"] = controls;
    state["layoutProblems"] = screen.problems;
    state["settings"] = SettingsState();
    const engine::AudioMixer* mixer = engine::AudioMixer::Current();
    // Without a mixer the counters read 0, the same as when nothing has been played.
    state["audio"] = {{"played", mixer ? mixer->playCount() : 0},
                      {"mixedToEnd", mixer ? mixer->mixedToEnd() : 0},
                      {"lapsed", mixer ? mixer->lapsedUnheard() : 0}};
    state["haptics"] = {{"played", engine::Haptics::Current().played()}};
    state["fingers"] = FingersState();
    return state;
}

bool WriteStateSnapshot(const std::string& path) {
    // Truncating on open means a snapshot left from an earlier run cannot be mistaken for this
    // one. The game state is gathered only if the file opened.
    std::ofstream out(path, std::ios::trunc);
    if (out) {
        out << CaptureState().dump(2) << "\n";
    }
    // One test covers both a file that did not open and a write that put the stream into an error
    // state. A script's dump command turns the false into a failed run.
    if (!out) {
        engine::Log::Error("The state snapshot cannot be written to " + path);
        return false;
    }
    return true;
}
