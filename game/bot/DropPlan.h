#pragma once
// A way to finish the open level by hand, for tests that drive the game from outside: the
// blocks in an order the grid accepts, each with where to press and where to let go.
#include "engine/assets/JsonFwd.h"

/// [{"id": button, "from": {"x", "y"}, "to": {"x", "y"}}, ...] for the blocks still in the bar
/// or lying loose off the grid, in screen pixels (origin bottom left); "from" is the button or
/// the loose block, null while a button is still coming back.
/// Empty while no level is being played or when it has no solution.
engine::Json CaptureDropPlan();
