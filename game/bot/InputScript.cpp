/*
 * Turns script text into commands line by line and gives up at the first bad line.
 * ParseInputScript strips the comment and takes the verb; ParseLine reads the arguments into the
 * command and returns an error text, empty on success. The readers share one stream per line, so
 * arguments are consumed in order and any leftover word is an error.
 */
#include "game/bot/InputScript.h"

#include <cmath>
#include <sstream>

namespace {

// Ten fingers on a hand pair; the platform's touch ids are small numbers too.
constexpr int kMaxFinger = 9;

const char* const kRoles[] = {"start", "complete",  "claim",         "restart",
                              "undo",  "hint",      "settings-open", "settings-close",
                              "sound", "vibration", "music",         "motion"};

// Takes a whole word so that trailing characters are noticed: for "1.5x" stof uses 3 of 4
// characters and the read fails. The catch handles words that are no number or out of range, and
// isfinite turns away "inf" and "nan", which stof accepts.
bool ReadFloat(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    try {
        std::size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// "3.5" fails because stoi stops after one character of three. A minus sign passes, so a caller
// with a range checks it itself, as finger does.
bool ReadInt(std::istringstream& in, int& out) {
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    try {
        std::size_t used = 0;
        out = std::stoi(word, &used);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

bool ReadWord(std::istringstream& in, std::string& out) {
    return static_cast<bool>(in >> out);
}

bool AtEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

std::string ParseLine(const std::string& verb, std::istringstream& in, ScriptCommand& c) {
    using T = ScriptCommandType;
    if (verb == "wait") {
        c.type = T::Wait;
        if (!ReadFloat(in, c.seconds) || c.seconds < 0) {
            return "wait needs a number of seconds (0 or more)";
        }
    } else if (verb == "down" || verb == "move") {
        c.type = verb == "down" ? T::Down : T::Move;
        if (!ReadFloat(in, c.x) || !ReadFloat(in, c.y)) {
            return verb + " needs screen pixels X Y";
        }
    } else if (verb == "finger") {
        c.type = T::Finger;
        if (!ReadInt(in, c.a) || c.a < 0 || c.a > kMaxFinger) {
            return "finger needs a finger index from 0 to " + std::to_string(kMaxFinger);
        }
    } else if (verb == "up") {
        c.type = T::Up;
    } else if (verb == "down-button") {
        c.type = T::DownButton;
        if (!ReadInt(in, c.a)) {
            return "down-button needs a button ID";
        }
    } else if (verb == "move-cell" || verb == "down-cell") {
        c.type = verb == "move-cell" ? T::MoveCell : T::DownCell;
        if (!ReadInt(in, c.a) || !ReadInt(in, c.b)) {
            return verb + " needs a row and a column";
        }
    } else if (verb == "tap") {
        c.type = T::Tap;
        if (!ReadWord(in, c.text) || !IsKnownTapRole(c.text)) {
            return "tap needs a control: start, complete, claim, restart, undo, hint, "
                   "settings-open, settings-close, sound, vibration, music, motion or upgrade-N";
        }
    } else if (verb == "key") {
        c.type = T::Key;
        if (!ReadWord(in, c.text)) {
            return "key needs a key name";
        }
    } else if (verb == "dump") {
        c.type = T::Dump;
        if (!ReadWord(in, c.text)) {
            return "dump needs a file name";
        }
    } else {
        return "unknown command '" + verb + "'";
    }
    // Shared by the verbs above: "up 3" fails here, since up reads no argument.
    if (!AtEnd(in)) {
        return "unexpected text after " + verb;
    }
    return "";
}

}  // namespace

bool IsKnownTapRole(const std::string& role) {
    for (const char* known : kRoles) {
        if (role == known) {
            return true;
        }
    }
    // 8 is the length of the prefix, so "upgrade-12" passes while "upgrade-" and "upgrade-1a" do
    // not.
    if (role.rfind("upgrade-", 0) == 0 && role.size() > 8) {
        for (std::size_t i = 8; i < role.size(); ++i) {
            if (role[i] < '0' || role[i] > '9') {
                return false;
            }
        }
        return true;
    }
    return false;
}

ScriptParseResult ParseInputScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the script's own
        // lines.
        ++number;
        // Cuts at the first # anywhere, so an argument, even a dump file name, cannot contain one.
        if (std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb)) {
            continue;
        }
        ScriptCommand command{};
        command.line = number;
        std::string error = ParseLine(verb, in, command);
        if (!error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + error;
            // Commands parsed before the bad line are dropped, so a failed parse hands back none.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}
