#pragma once
// Splits the block bar over rows. The bar builds every button straight under its content
// object; on the frame they appear this moves them into the row objects (each laid out by its
// own horizontal layout group), so ten buttons of a comfortable size fit a portrait screen.
// Buttons keep their order: the first row takes the first ones. Rows left empty are switched
// off so the column of rows stays centred.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BarRows : public engine::Component {
public:
    /// Top row first.
    std::vector<engine::Ref<engine::GameObject>> Rows;
    /// Up to this many buttons stay on one row; more are spread evenly over the rows.
    int MaxPerRow = 6;

    void LateUpdate() override;

private:
    std::vector<engine::Transform*> NewButtons() const;
    int PerRow(int buttons) const;
    int placed_ = 0;
};
