/*
 * Builds the level's buttons and finds them by ID for the blocks. A block hides its button when it
 * starts and shows it again when deleted, so both must carry the same ID.
 */
#include "game/blocks/BlockUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/blocks/BlockPreset.h"

void BlockUI::Awake() {
    // A second bar destroys its own object and leaves the live one in place.
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void BlockUI::GenerateButtons(const std::vector<std::shared_ptr<const BlockPreset>>& presets) {
    engine::ObjectTemplate buttonTemplate = engine::Resources::Load(kButtonTemplatePath);
    if (!buttonTemplate) {
        return;  // the loader has logged what is wrong
    }
    engine::Transform& parent = Content ? Content->transform() : transform();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        auto* button = engine::InstantiateComponent<BlockButton>(buttonTemplate, &parent);
        if (!button) {
            return;
        }
        // The index becomes the ID, so the third preset gets 2. A second call would number from 0
        // again, and lookups would still return the earlier buttons.
        button->Create(presets[i].get(), static_cast<int>(i));
        blockButtons.emplace_back(button);
    }
}

BlockButton* BlockUI::GetButtonById(int id) const {
    for (const engine::Ref<BlockButton>& button : blockButtons) {
        if (button && button->ID() == id) {
            return button.get();
        }
    }
    return nullptr;
}

void BlockUI::AddButton(int id) {
    if (BlockButton* button = GetButtonById(id)) {
        button->Show();
    }
}

void BlockUI::RemoveButton(int id) {
    if (BlockButton* button = GetButtonById(id)) {
        // Hiding only deactivates the button; it stays in the list, so AddButton can find it
        // later.
        button->Hide();
    }
}
