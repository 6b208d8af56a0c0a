#pragma once
// The two labels that show one upgrade track: its level and the price of its next level.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

struct UpgradePanel {
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> cost;
};
