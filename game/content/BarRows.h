#pragma once
// Splits the block bar over rows. The bar builds every button straight under its content
// object; on the frame they appear this moves them into the row objects (each laid out by its
// own horizontal layout group). How many go on a row and how small a row draws them follows
// from the row's width and the buttons' size (see BarFit), so no button ever hangs outside the
// bar. Buttons keep their order: the first row takes the first ones. Rows left empty are
// switched off so the column of rows stays centred.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/content/BarFit.h"

class BarRows : public engine::Component {
public:
    /// Top row first.
    std::vector<engine::Ref<engine::GameObject>> Rows;
    /// At most this many buttons on a row, however wide the row (0: no limit).
    int MaxPerRow = 6;
    /// The smallest a button may be drawn, in canvas pixels.
    float MinButtonSize = 96;

    void LateUpdate() override;

    /// The fit the rows were last arranged by.
    const BarFit& fit() const { return fit_; }
    /// What the fit is worked out from: the first row's width and spacing, a button's width.
    BarMetrics Metrics(const engine::Transform* button) const;

private:
    std::vector<engine::Transform*> NewButtons() const;
    BarFit FitFor(int buttons, const engine::Transform* button) const;
    void ScaleRows();
    int placed_ = 0;
    float rowWidth_ = 0;  // the rows' width as authored, before any widening
    BarFit fit_;

public:
    template <class F>
    static void Fields(F& f) {
        f("Rows", &BarRows::Rows);
        f("MaxPerRow", &BarRows::MaxPerRow);
        f("MinButtonSize", &BarRows::MinButtonSize);
    }
};
