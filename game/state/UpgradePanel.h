#pragma once
// The pair of labels that shows one upgrade track: its level and the price of the next level.
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerData.h"

struct UpgradePanel {
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> cost;
    /// What the track adds to a won level's money, "+4 %".
    engine::Ref<engine::Text> bonus;

    /// "LVL n", the price in decimal and the bonus; a label that is not configured is skipped.
    void Show(const PlayerUpgradeData& track) const {
        if (bonus) {
            // Built by appending: g++ 12 warns falsely (-Wrestrict) on a literal + a temporary.
            std::string text = "+";
            text += std::to_string(track.BonusPercent());
            text += " %";
            bonus->text = std::move(text);
        }
        if (level) {
            level->text = "LVL " + std::to_string(track.upgradeLevel);
        }
        if (cost) {
            cost->text = std::to_string(track.upgradeCost);
        }
    }

    template <class F>
    static void Fields(F& f) {
        f("level", &UpgradePanel::level);
        f("cost", &UpgradePanel::cost);
        f("bonus", &UpgradePanel::bonus);
    }
};
