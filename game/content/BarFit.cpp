/*
 * Tries one row, then one more at a time, and stops at the first count whose buttons stay large
 * enough.
 */
#include "game/content/BarFit.h"

#include <algorithm>

namespace {

float RowScale(int perRow, const BarMetrics& m) {
    const float natural =
        static_cast<float>(perRow) * m.buttonSize + static_cast<float>(perRow - 1) * m.spacing;
    return natural <= m.rowWidth ? 1.0f : m.rowWidth / natural;
}

}  // namespace

BarFit FitBar(int buttons, const BarMetrics& m) {
    const int count = std::max(1, buttons);
    const int maxRows = std::max(1, m.rows);
    BarFit fit;
    for (int rows = 1; rows <= maxRows; ++rows) {
        fit.rows = rows;
        // Rounded up. With the default metrics, 7 buttons on one row need 936 pixels and shrink to
        // about 90, below 96; two rows of 4 need 528 and keep full size.
        fit.perRow = (count + rows - 1) / rows;
        fit.scale = RowScale(fit.perRow, m);
        // The small tolerance keeps rounding from failing a button that lands exactly on the
        // minimum.
        fit.fits = fit.buttonSize(m) + 1e-3f >= m.minButton;
        if (fit.fits) {
            break;
        }
    }
    return fit;
}
