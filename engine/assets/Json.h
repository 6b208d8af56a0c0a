#pragma once
// The JSON type of asset files: ordered members and 32-bit floats, so documents written back
// keep their member order and write 0.02f as 0.02.
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFwd.h"
