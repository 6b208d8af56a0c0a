/*
 * Reads the name list from the content file once and offers it as a list or as one text.
 * OpponentNamesText goes through OpponentNames, so both share the same stored list and the same
 * errors.
 */
#include "game/content/OpponentNames.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "game/content/ContentFiles.h"

const std::vector<std::string>& OpponentNames() {
    // Filled on the first call. If reading throws, nothing is stored and the next call tries
    // again.
    static const std::vector<std::string> names = [] {
        const std::string where = "content/opponent_names.json";
        const engine::Json data = engine::ParseJson(ContentFileText("opponent_names.json"), where);
        // The file may be a bare list or an object holding it under "names"; a missing key gives a
        // null value, which fails the array test below.
        const engine::Json list = data.is_object() ? data.value("names", engine::Json()) : data;
        if (!list.is_array()) {
            throw engine::AssetError(where, "/names", "a list of names");
        }
        std::vector<std::string> read;
        for (const engine::Json& name : list) {
            if (!name.is_string()) {
                throw engine::AssetError(where, "/names", "a list of names");
            }
            read.push_back(name.get<std::string>());
        }
        return read;
    }();
    return names;
}

std::string OpponentNamesText() {
    std::string text;
    for (const std::string& name : OpponentNames()) {
        if (!text.empty()) {
            text += '\n';
        }
        text += name;
    }
    return text;
}
