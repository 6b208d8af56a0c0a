#pragma once
// The block bar of a level scene: one button per block preset of the level, in preset order.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/blocks/BlockButton.h"

struct BlockPreset;

class BlockUI : public engine::Component {
public:
    /// The live bar of the current level scene; empty once it is destroyed.
    static inline engine::Ref<BlockUI> Instance;

    /// The container the buttons are made in; its layout arranges them.
    engine::Ref<engine::GameObject> Content;

    static constexpr const char* kButtonTemplatePath = "UI/BlockButton";

    /// One button per preset, made from the template at "UI/BlockButton"; button i gets ID i.
    void GenerateButtons(const std::vector<std::shared_ptr<const BlockPreset>>& presets);
    /// Shows the button with this ID; an unknown ID does nothing.
    void AddButton(int id);
    /// Hides the button with this ID; an unknown ID does nothing.
    void RemoveButton(int id);
    /// The first button with this ID, or null.
    BlockButton* GetButtonById(int id) const;
    const std::vector<engine::Ref<BlockButton>>& Buttons() const { return blockButtons; }

    static void ResetStaticsForTests() { Instance.Reset(); }

    void Awake() override;

private:
    std::vector<engine::Ref<BlockButton>> blockButtons;

public:
    template <class F>
    static void Fields(F& f) {
        f("Content", &BlockUI::Content);
    }
};
