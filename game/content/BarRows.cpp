#include "game/content/BarRows.h"

#include <algorithm>

#include "engine/core/Transform.h"

std::vector<engine::Transform*> BarRows::NewButtons() const {
    std::vector<engine::Transform*> buttons;
    const engine::Transform& content = transform();
    for (int i = 0; i < content.childCount(); ++i) {
        engine::Transform* child = content.GetChild(i);
        const bool isRow = std::any_of(Rows.begin(), Rows.end(), [child](const auto& row) {
            return row.get() == &child->gameObject();
        });
        if (!isRow) {
            buttons.push_back(child);
        }
    }
    return buttons;
}

int BarRows::PerRow(int buttons) const {
    const int rows = std::max<int>(1, static_cast<int>(Rows.size()));
    if (buttons <= MaxPerRow) {
        return std::max(1, buttons);
    }
    return (buttons + rows - 1) / rows;
}

void BarRows::LateUpdate() {
    std::vector<engine::Transform*> buttons = NewButtons();
    if (buttons.empty() || Rows.empty()) {
        return;
    }
    const int total = placed_ + static_cast<int>(buttons.size());
    const int perRow = PerRow(total);
    for (engine::Transform* button : buttons) {
        const auto row =
            std::min<std::size_t>(static_cast<std::size_t>(placed_ / perRow), Rows.size() - 1);
        engine::GameObject* target = Rows[row].get();
        if (!target) {
            continue;  // the row is gone: the button stays where the bar put it
        }
        button->SetParent(&target->transform(), false);
        ++placed_;
    }
    for (const auto& row : Rows) {
        if (engine::GameObject* object = row.get()) {
            object->SetActive(object->transform().childCount() > 0);
        }
    }
}
