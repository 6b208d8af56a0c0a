/*
 * Moves buttons added to the bar into its row objects and scales the rows to fit. Each LateUpdate
 * gathers the direct children that are not rows, fits the bar for them plus those already placed,
 * and assigns each to a row by the running count placed_. A moved button is no longer a direct
 * child, so it is not gathered again. Without new buttons or rows, the frame changes nothing.
 */
#include "game/content/BarRows.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

std::vector<engine::Transform*> BarRows::NewButtons() const {
    // Gathered into a separate list because LateUpdate reparents the buttons, which would change
    // the child list during the walk.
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

BarMetrics BarRows::Metrics(const engine::Transform* button) const {
    BarMetrics metrics;
    metrics.rows = std::max<int>(1, static_cast<int>(Rows.size()));
    metrics.minButton = MinButtonSize;
    if (const engine::GameObject* row = Rows.empty() ? nullptr : Rows.front().get()) {
        if (const auto* rect = row->GetComponent<engine::RectTransform>()) {
            // Once ScaleRows has widened the rectangle, its size is no longer the room available,
            // so the recorded width is preferred.
            metrics.rowWidth = rowWidth_ > 0 ? rowWidth_ : rect->size().x;
        }
        if (const auto* layout = row->GetComponent<engine::HorizontalLayoutGroup>()) {
            metrics.spacing = layout->spacing;
            // Padding takes room from the buttons, so it is not counted as usable width.
            metrics.rowWidth -= static_cast<float>(layout->padding.left + layout->padding.right);
        }
    }
    if (const auto* rect =
            button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr) {
        metrics.buttonSize = rect->size().x;
    }
    return metrics;
}

BarFit BarRows::FitFor(int buttons, const engine::Transform* button) const {
    BarFit fit = FitBar(buttons, Metrics(button));
    // A MaxPerRow of zero or less means no cap. With a cap of 4 and three rows, 10 buttons fitted
    // as two rows of 5 become three rows of at most 4.
    if (MaxPerRow > 0 && fit.perRow > MaxPerRow) {
        // Fewer on a row than the width allows: the rows are spread evenly, as the fit does.
        const int rows =
            std::min<int>(static_cast<int>(Rows.size()), (buttons + MaxPerRow - 1) / MaxPerRow);
        fit.rows = std::max(fit.rows, rows);
        fit.perRow = (buttons + fit.rows - 1) / fit.rows;
    }
    return fit;
}

void BarRows::ScaleRows() {
    for (const auto& row : Rows) {
        engine::GameObject* object = row.get();
        if (!object) {
            continue;
        }
        // A row without buttons is switched off, and comes back on once it receives one.
        object->SetActive(object->transform().childCount() > 0);
        // The row is laid out at its buttons' own size in a rectangle widened to match, then
        // drawn smaller as a whole, so the buttons shrink without their art being redone.
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            // Recorded once, before the first widening; measuring again later would compound the
            // scale.
            if (rowWidth_ <= 0) {
                rowWidth_ = rect->size().x;
            }
            // A 700 wide row at scale 0.8 is laid out 875 wide, and drawn at 0.8 it covers 700
            // again.
            rect->SetSizeDelta({rowWidth_ / fit_.scale, rect->sizeDelta().y});
        }
        object->transform().SetLocalScale({fit_.scale, fit_.scale, 1.0f});
    }
}

void BarRows::LateUpdate() {
    std::vector<engine::Transform*> buttons = NewButtons();
    if (buttons.empty() || Rows.empty()) {
        return;
    }
    // Buttons placed in earlier frames count too, so the fit covers the whole bar and not just the
    // new arrivals.
    const int total = placed_ + static_cast<int>(buttons.size());
    fit_ = FitFor(total, buttons.front());
    const int perRow = std::max(1, fit_.perRow);
    for (engine::Transform* button : buttons) {
        // With 4 per row, the button at index 5 goes to row 1. The upper bound sends any overflow
        // to the last row instead of past the end of Rows.
        const auto row =
            std::min<std::size_t>(static_cast<std::size_t>(placed_ / perRow), Rows.size() - 1);
        engine::GameObject* target = Rows[row].get();
        if (!target) {
            continue;  // the row is gone: the button stays where the bar put it
        }
        button->SetParent(&target->transform(), false);
        ++placed_;
    }
    ScaleRows();
}
