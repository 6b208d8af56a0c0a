#pragma once
// The command line of the game (see README.md for the list and their meaning).
#include <optional>
#include <string>
#include <utility>

struct AppOptions {
    bool headless = false;
    std::optional<double> fixedDt;  // --fixed-dt; headless runs default to 1/120 s
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<unsigned> seed;
    int autoplay = 0;
    std::optional<std::string> script;
    std::optional<std::string> stateOut;
    std::optional<std::string> screenshot;
    bool validate = false;
    std::optional<int> debugLevel;
    bool stats = false;
    int statsEvery = 0;  // --stats-every: memory in use after every N levels of --autoplay
    /// --window WxH: the window's size; in a headless run the screen the game lays out for.
    std::optional<std::pair<int, int>> window;
    bool fullscreen = false;
    int screenshotWidth = 0;  // --screenshot-width: shrink the screenshot to this width
};

/// "720x1280" as a width and a height, each 1..16384; nothing when the text is not that.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

/// Parses the command line. Returns an exit code to stop with (help, bad option), or nothing.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options);
