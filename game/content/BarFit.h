#pragma once
// How many block buttons go on a row of the bar and how large they are drawn. A row shrinks its
// buttons before it gives up and starts another row, but never below the smallest size a finger
// still hits well; the rule is plain arithmetic so tests and level checks can ask it for any
// level and any bar.

struct BarMetrics {
    float rowWidth = 700;    // the room one row has, in canvas pixels
    float buttonSize = 120;  // a button's own width
    float spacing = 16;      // between two buttons of a row
    float minButton = 96;    // the smallest a button may be drawn
    int rows = 2;            // rows the bar has room for
};

struct BarFit {
    int rows = 1;        // rows in use
    int perRow = 1;      // buttons on a full row (the first rows are full)
    float scale = 1.0f;  // the size a row's buttons are drawn at, as a fraction of their own
    /// False when even the bar's last row would need buttons smaller than the minimum; the rows
    /// are still shrunk to their width then, so no button ever hangs outside the bar.
    bool fits = true;

    float buttonSize(const BarMetrics& metrics) const { return metrics.buttonSize * scale; }
};

/// The fewest rows whose buttons all fit their row at no less than the minimum size.
BarFit FitBar(int buttons, const BarMetrics& metrics);
