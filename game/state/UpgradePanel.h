#pragma once
// The pair of labels that shows one upgrade track: its level and the price of the next level.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerData.h"

struct UpgradePanel {
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> cost;

    /// "LVL n" and the price in decimal; a label that is not configured is skipped.
    void Show(const PlayerUpgradeData& track) const {
        if (level) {
            level->text = "LVL " + std::to_string(track.upgradeLevel);
        }
        if (cost) {
            cost->text = std::to_string(track.upgradeCost);
        }
    }
};
