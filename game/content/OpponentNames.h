#pragma once
// Made-up player names for the opponents list, read from content/opponent_names.json.
#include <string>
#include <vector>

/// About sixty invented names, each a single word of at most 16 letters and digits.
const std::vector<std::string>& OpponentNames();

/// The names one a line, as a names text asset holds them. There is no line feed after the
/// last name, since splitting at every line feed would turn one into an empty name.
std::string OpponentNamesText();
