#pragma once
// The design data under content/ (the level files, the block colours, the opponent names),
// carried inside the game so it needs no file to start; the asset generator reads the same
// files, so a design lives in one place.
#include <string_view>
#include <vector>

struct ContentFile {
    /// Relative to content/, e.g. "levels/level_03.json".
    std::string_view name;
    std::string_view text;
};

/// Every content file, ordered by name.
const std::vector<ContentFile>& ContentFiles();
/// The text of one content file; std::out_of_range naming it when there is none.
std::string_view ContentFileText(std::string_view name);
