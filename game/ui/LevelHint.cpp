#include "game/ui/LevelHint.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/blocks/UndoStack.h"
#include "game/solver/LevelReader.h"
#include "game/state/StaticManager.h"

namespace {

constexpr float kGhostHeight = 0.012f;  // just over the floor, under a dragged block's markers

bool InPlay() {
    const StaticManager* manager = StaticManager::instance.get();
    const GridManager* grid = GridManager::Instance.get();
    return grid && !grid->WinStarted() && (!manager || manager->gameStatus == GameStatus::Ride);
}

}  // namespace

// Lifecycle -------------------------------------------------------------------------------------

void LevelHint::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void LevelHint::OnEnable() {
    if (HintButton) {
        hintClick_ = HintButton->onClick.Connect([this] { RequestHint(); });
    }
    if (UndoButton) {
        undoClick_ = UndoButton->onClick.Connect([this] { Undo(); });
    }
    // A shown hint is about the position it was found for: any change takes it away.
    blockSet_ = Block::OnBlockSet.Connect([this](Block&) { OnPositionChanged(); });
    blockDeleted_ = Block::OnBlockDeleted.Connect([this] { OnPositionChanged(); });
    dropRefused_ = Block::OnDropRefused.Connect([this](Block&) { OnDropRefused(); });
    pressed_ = BlockButton::OnClick.Connect([this](Block&, engine::Vector3) { Hide(); });
}

void LevelHint::OnDisable() {
    hintClick_.Reset();
    undoClick_.Reset();
    blockSet_.Reset();
    blockDeleted_.Reset();
    dropRefused_.Reset();
    pressed_.Reset();
}

void LevelHint::Start() {
    if (PriceLabel) {
        PriceLabel->text = Price() == 0 ? "FREE" : std::to_string(Price());
    }
    SetMessageText("");
    RefreshControls();
}

void LevelHint::Update() {
    const float dt = engine::Time::deltaTime();
    ReadKeys();
    if (search_) {
        if (!InPlay()) {
            search_.reset();
        } else if (search_->Step(HintSearch::kWorkPerFrame)) {
            std::optional<Hint> found = search_->Result();
            search_.reset();
            if (found) {
                Show(*found);
            }
        }
    }
    if (shown_ && (shownFor_ -= dt) <= 0) {
        Hide();
    }
    if (messageFor_ > 0 && (messageFor_ -= dt) <= 0) {
        SetMessageText("");
    }
    RefreshControls();
}

// Controls --------------------------------------------------------------------------------------

int LevelHint::Price() {
    return StaticManager::levelID < kFreeLevels ? 0 : kPrice;
}

bool LevelHint::CanHint() const {
    const GridManager* grid = GridManager::Instance.get();
    if (search_ || !InPlay() || grid->PlacedBlockTable().size() >= grid->Blocks.size()) {
        return false;
    }
    const StaticManager* manager = StaticManager::instance.get();
    return Price() == 0 || (manager && manager->playerData.money >= Price());
}

// A control that cannot be pressed is shown faded, all of it (face, icon and price), so the
// player sees at once that undo or a hint is not on offer.
void LevelHint::ShowEnabled(engine::Button* button, bool enabled) {
    if (!button || button->interactable == enabled) {
        return;
    }
    button->interactable = enabled;
    std::vector<engine::Graphic*> graphics;
    button->gameObject().GetComponentsInChildren(graphics, true);
    for (engine::Graphic* graphic : graphics) {
        if (graphic->color.a > 0.0f) {  // the clear press catcher stays clear
            graphic->color.a = enabled ? 1.0f : kDisabledAlpha;
        }
    }
}

void LevelHint::RefreshControls() {
    ShowEnabled(HintButton.get(), CanHint());
    const UndoStack* undo = UndoStack::Instance.get();
    ShowEnabled(UndoButton.get(), InPlay() && undo && undo->CanUndo());
}

void LevelHint::ReadKeys() {
    if (engine::Keyboard::GetKeyDown("H")) {
        RequestHint();
    }
    const bool control =
        engine::Keyboard::GetKey("Left Ctrl") || engine::Keyboard::GetKey("Right Ctrl");
    if (engine::Keyboard::GetKeyDown("Backspace") ||
        (control && engine::Keyboard::GetKeyDown("Z"))) {
        Undo();
    }
}

bool LevelHint::Undo() {
    UndoStack* undo = UndoStack::Instance.get();
    return InPlay() && undo && undo->Undo();
}

bool LevelHint::RequestHint() {
    Hide();  // a second press asks afresh
    if (!CanHint()) {
        return false;
    }
    std::optional<PuzzlePosition> position = CurrentPosition();
    if (!position) {
        return false;
    }
    search_ = std::make_unique<HintSearch>(std::move(*position));
    return true;
}

// The position as the grid holds it: the blocks on the grid in the order they were placed (the
// undo history knows it; blocks it does not know come first, in the grid's table order).
std::optional<PuzzlePosition> LevelHint::CurrentPosition() {
    GridManager* grid = GridManager::Instance.get();
    if (!shapes_) {
        std::optional<LevelPuzzle> puzzle = ReadOpenLevel();
        if (!puzzle) {
            return std::nullopt;
        }
        shapes_.emplace();
        for (const LevelBlock& block : puzzle->blocks) {
            shapes_->push_back(block.cells);
        }
    }
    PuzzlePosition position;
    for (const Cell& cell : grid->GridCells()) {
        position.gridCells.push_back(cell.GridPosition());
    }
    position.blocks = *shapes_;
    std::vector<Block*> order;
    const std::vector<Block*> known =
        UndoStack::Instance ? UndoStack::Instance->PlacedInOrder() : std::vector<Block*>{};
    grid->PlacedBlockTable().ForEach([&order, &known](const PlacedBlocks::Entry& entry) {
        if (entry.block &&
            std::find(known.begin(), known.end(), entry.block.get()) == known.end()) {
            order.push_back(entry.block.get());
        }
    });
    order.insert(order.end(), known.begin(), known.end());
    for (Block* block : order) {
        const std::vector<int>* cells = grid->PlacedBlockTable().Find(*block);
        if (!cells || cells->empty() || block->BlockCells.empty()) {
            continue;
        }
        // The table lists the covered cells in the order of the block's own cells.
        const GridPosition first =
            grid->GridCells()[static_cast<std::size_t>(cells->front())].GridPosition();
        position.placed.push_back({block->ID, first - block->BlockCells.front().GridPosition()});
    }
    return position;
}

// A search under way answers the press for the position as it is now.
void LevelHint::OnPositionChanged() {
    const bool searching = search_ != nullptr;
    Hide();
    if (searching) {
        RequestHint();
    }
}

// Showing ---------------------------------------------------------------------------------------

void LevelHint::Show(const Hint& hint) {
    const int price = Price();
    if (price > 0) {
        StaticManager::PayInPlay(price);
    }
    shown_ = hint;
    shownFor_ = kShowSeconds;
    const GridManager* grid = GridManager::Instance.get();
    for (const GridPosition& cell : hint.cells) {
        if (!GhostCellPrefab || !grid) {
            break;
        }
        engine::Vector3 at = grid->GetCellPositionByGridPosition(cell);
        at.y = grid->StarPosition.y + kGhostHeight;
        if (engine::GameObject* ghost =
                engine::Instantiate(GhostCellPrefab, at, engine::Quaternion(1, 0, 0, 0))) {
            ghosts_.emplace_back(ghost);
        }
    }
    if (hint.kind == Hint::Kind::Place) {
        if (BlockUI* bar = BlockUI::Instance.get(); bar && bar->GetButtonById(hint.blockId)) {
            bar->GetButtonById(hint.blockId)->Highlight(true);
            pulsingButton_ = hint.blockId;
        }
    } else {
        ShowMessage(kRemoveText, kShowSeconds);
    }
}

void LevelHint::Hide() {
    search_.reset();
    if (!shown_) {
        return;
    }
    const bool wasRemove = shown_->kind == Hint::Kind::Remove;
    shown_.reset();
    for (const engine::Ref<engine::GameObject>& ghost : ghosts_) {
        if (ghost) {
            engine::Destroy(ghost.get());
        }
    }
    ghosts_.clear();
    if (BlockUI* bar = BlockUI::Instance.get(); bar && pulsingButton_ >= 0) {
        if (BlockButton* button = bar->GetButtonById(pulsingButton_)) {
            button->Highlight(false);
        }
    }
    pulsingButton_ = -1;
    if (wasRemove) {
        SetMessageText("");
        messageFor_ = 0;
    }
}

void LevelHint::ShowMessage(const char* text, float seconds) {
    SetMessageText(text);
    messageFor_ = seconds;
}

// The line crosses grounds of every colour; a band on the label's own object keeps it readable
// on all of them and shows only with a text.
void LevelHint::SetMessageText(const char* text) {
    if (!MessageLabel) {
        return;
    }
    MessageLabel->text = text;
    if (auto* band = MessageLabel->gameObject().GetComponent<engine::Image>()) {
        band->SetEnabled(*text != '\0');
    }
}

// Taught once a game: a drop that does not fit is the moment the hold is worth knowing.
void LevelHint::OnDropRefused() {
    if (tipShownThisGame_) {
        return;
    }
    tipShownThisGame_ = true;
    ShowMessage(kHoldTip, kTipSeconds);
}
