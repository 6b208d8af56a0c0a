#pragma once
// The timed input script of the command line: one command a line, '#' starts a comment.
// Parsing is separate from playing so that a bad line is reported before the run starts.
#include <optional>
#include <string>
#include <vector>

enum class ScriptCommandType {
    Wait,        // wait S
    Down,        // down X Y
    Move,        // move X Y
    Up,          // up
    DownButton,  // down-button I
    MoveCell,    // move-cell R C
    DownCell,    // down-cell R C
    Tap,         // tap ROLE
    Key,         // key K
    Dump,        // dump FILE
    Finger,      // finger N
};

struct ScriptCommand {
    ScriptCommandType type;
    int line = 0;
    float seconds = 0;   // wait
    float x = 0, y = 0;  // down, move
    int a = 0, b = 0;    // button id; row and column; finger index
    std::string text;    // tap role, key name, dump file
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is bad
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseInputScript(const std::string& text);
/// The controls a `tap` can name.
bool IsKnownTapRole(const std::string& role);
