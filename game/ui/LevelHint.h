#pragma once
// The HUD's undo and hint controls. A hint press starts an exact search that runs a slice per
// frame; its answer shows as markers on the cells (and a pulse on the block's bar button) for a
// few seconds, or, when the placed blocks admit no solution, as markers under a placed block
// with the line "Hold to take it back". Hints are free on the first levels, then cost coins.
// The first refused drop of a game shows a one-line tip about the hold. Keys: H for a hint,
// Ctrl+Z or Backspace to undo. One per level scene.
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/solver/HintSearch.h"

class LevelHint : public engine::Component {
public:
    /// The current level scene's hint; empty once it is destroyed.
    static inline engine::Ref<LevelHint> Instance;

    engine::Ref<engine::Button> HintButton;
    engine::Ref<engine::Button> UndoButton;
    /// Shows the hint's price on the hint button ("FREE" or the coins).
    engine::Ref<engine::Text> PriceLabel;
    /// The one-line texts: "Hold to take it back", and the first refusal's tip. An image on
    /// the same object is its backing band, shown while there is a text.
    engine::Ref<engine::Text> MessageLabel;
    /// Marks one cell of a hinted block.
    engine::ObjectTemplate GhostCellPrefab;

    static constexpr int kFreeLevels = 3;
    static constexpr int kPrice = 100;
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kTipSeconds = 4.0f;
    static constexpr float kDisabledAlpha = 0.4f;
    static constexpr const char* kRemoveText = "Hold to take it back";
    static constexpr const char* kHoldTip = "Hold a placed block to take it back";

    /// Starts a hint search when one can be given now; false otherwise.
    bool RequestHint();
    bool Undo();
    /// A hint could be asked for now: in play, no search running, something left to place,
    /// and the bank holds the price.
    bool CanHint() const;
    /// The coins a hint costs on this level (0 on the first levels).
    static int Price();
    /// The hint on screen, if any.
    const std::optional<Hint>& Shown() const { return shown_; }
    bool Searching() const { return search_ != nullptr; }

    static void ResetStaticsForTests() {
        Instance.Reset();
        tipShownThisGame_ = false;
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::optional<PuzzlePosition> CurrentPosition();
    void Show(const Hint& hint);
    void Hide();
    void ShowMessage(const char* text, float seconds);
    void SetMessageText(const char* text);
    void OnDropRefused();
    void OnPositionChanged();
    void ReadKeys();
    void RefreshControls();
    static void ShowEnabled(engine::Button* button, bool enabled);

    std::unique_ptr<HintSearch> search_;
    std::optional<Hint> shown_;
    float shownFor_ = 0;
    float messageFor_ = 0;
    std::vector<engine::Ref<engine::GameObject>> ghosts_;
    int pulsingButton_ = -1;
    std::optional<std::vector<std::vector<GridPosition>>> shapes_;

    static inline bool tipShownThisGame_ = false;

    engine::Connection hintClick_, undoClick_, blockSet_, blockDeleted_, dropRefused_, pressed_;

public:
    template <class F>
    static void Fields(F& f) {
        f("HintButton", &LevelHint::HintButton);
        f("UndoButton", &LevelHint::UndoButton);
        f("PriceLabel", &LevelHint::PriceLabel);
        f("MessageLabel", &LevelHint::MessageLabel);
        f("GhostCellPrefab", &LevelHint::GhostCellPrefab);
    }
};
