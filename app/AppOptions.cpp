#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// PositiveNumber lets "nan" and "inf" through (no comparison with nan is false); a frame time or
// a run length must be a real amount of time.
const CLI::Validator kPositiveFinite(
    [](std::string& text) -> std::string {
        double value = 0.0;
        try {
            std::size_t used = 0;
            value = std::stod(text, &used);
            if (used != text.size()) {
                return "expected a number, found " + text;
            }
        } catch (const std::exception&) {
            return "expected a number, found " + text;
        }
        if (!std::isfinite(value) || value <= 0.0) {
            return "expected a finite number above zero, found " + text;
        }
        return {};
    },
    "POSITIVE FINITE");

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    auto number = [](const char* first, const char* last) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc{} || end != last || first == last || value < 1 || value > 16384) {
            return std::nullopt;
        }
        return value;
    };
    const char* begin = text.data();
    std::optional<int> width = number(begin, begin + x);
    std::optional<int> height = number(begin + x + 1, begin + text.size());
    if (!width || !height) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Cellmates: drag the blocks into the grid until it is full."};
    app.add_flag("--headless", o.headless, "no window, GL or audio device; the same frame loop");
    app.add_option("--fixed-dt", o.fixedDt, "fixed frame time in seconds")->check(kPositiveFinite);
    app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "stop after S seconds of game time")
        ->check(kPositiveFinite);
    app.add_option("--data-dir", o.dataDir, "where the store, log and analytics queue live");
    app.add_option("--assets", o.assetsDir, "the asset folder to load");
    app.add_option("--seed", o.seed, "seed the shared random source");
    app.add_option("--autoplay", o.autoplay, "the bot plays N levels, then the game exits")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script, "play a timed input script");
    app.add_option("--state-out", o.stateOut, "write a JSON snapshot of the game state at exit");
    app.add_option("--screenshot", o.screenshot, "save the last rendered frame as PNG (windowed)");
    app.add_flag("--validate", o.validate, "check every scene and template; exit 1 on any error");
    app.add_option("--debug-level", o.debugLevel,
                   "open the scene at build index N with the game state manager in debug mode")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--stats", o.stats, "print frame statistics at exit");
    app.add_option("--stats-every", o.statsEvery,
                   "with --autoplay, print the memory in use after every N levels")
        ->check(CLI::PositiveNumber);
    std::string window;
    app.add_option("--window", window,
                   "window size WxH in pixels (default 720x1280); headless runs lay out for it")
        ->check([](const std::string& text) {
            return ParseWindowSize(text) ? std::string() : "expected WxH, such as 1280x720";
        });
    app.add_flag("--fullscreen", o.fullscreen, "open the window full screen (desktop size)");
    app.add_option("--screenshot-width", o.screenshotWidth,
                   "shrink the --screenshot picture to N pixels across (aspect kept)")
        ->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
        if (!window.empty()) {
            o.window = ParseWindowSize(window);
        }
    } catch (const CLI::ParseError& error) {
        // Any refused command line is a usage error, status 2; --help is not an error.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }
    return std::nullopt;
}
