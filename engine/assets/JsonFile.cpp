#include "engine/assets/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"

namespace engine {

Json ParseJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // Not only syntax errors: a number too large for a float ("1e40") is an out-of-range
        // error of its own. The library's text reads "[json.exception.parse_error.101] parse
        // error at line 3, ..."; the bracketed id means nothing to a level designer.
        std::string reason = error.what();
        if (auto close = reason.find("] "); close != std::string::npos) {
            reason = reason.substr(close + 2);
        }
        throw AssetError(file, "", "expected valid JSON (" + reason + ")");
    }
}

Json ReadJsonFile(const std::string& file) {
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ignored)) {
        in.open(file, std::ios::binary);
    }
    if (!in.is_open()) {
        throw AssetError(file, "", "expected a readable file (it is missing or cannot be opened)");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file);
}

}  // namespace engine
