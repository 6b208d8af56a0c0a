#pragma once
// A JSON picture of the game as a player and a test see it: level and money, the grid and its
// blocks, the bar, the windows, the win window's stars and reward, and where each control is.
#include <string>

#include "engine/assets/JsonFwd.h"

engine::Json CaptureState();
/// Writes CaptureState() to a file; false (with a logged error) when it cannot be written.
bool WriteStateSnapshot(const std::string& path);
