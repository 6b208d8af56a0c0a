#pragma once
// Reading asset files as JSON, with errors that name the file.
#include <string>
#include <string_view>

#include "engine/assets/Json.h"

namespace engine {

/// Parses a JSON document; an AssetError naming `file` and the line when it is not valid JSON.
Json ParseJson(std::string_view text, const std::string& file);
/// Reads and parses a JSON file; an AssetError when it is missing, unreadable or not valid JSON.
Json ReadJsonFile(const std::string& file);

}  // namespace engine
