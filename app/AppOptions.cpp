/*
 * Turns the command line into an AppOptions. ParseAppOptions binds options to fields by reference,
 * so nothing is written until parse runs, and an option left out keeps its field's default; for
 * the optional fields, empty therefore means not given. Validators refuse bad values during that
 * same parse, and the result is either nothing, meaning carry on, or the status to exit with.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <string>

namespace {

// PositiveNumber lets "nan" and "inf" through (no comparison with nan is false); a frame time or
// a run length must be a real amount of time.
const CLI::Validator kPositiveFinite(
    [](std::string& text) -> std::string {
        // A validator answers with an error text, or an empty string to accept.
        double value = 0.0;
        try {
            std::size_t used = 0;
            value = std::stod(text, &used);
            // stod stops at the first character it cannot use: "5s" reads as 5 with used at 1 of 2
            // characters, so it is refused here.
            if (used != text.size()) {
                return "expected a number, found " + text;
            }
        } catch (const std::exception&) {
            // stod throws both for text that is no number and for one too large for a double, such
            // as 1e999.
            return "expected a number, found " + text;
        }
        if (!std::isfinite(value) || value <= 0.0) {
            return "expected a finite number above zero, found " + text;
        }
        return {};
    },
    "POSITIVE FINITE");

}  // namespace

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
    // Zero is accepted and means no bot, the same as leaving the option out.
    app.add_option("--autoplay", o.autoplay, "the bot plays N levels, then the game exits")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script, "play a timed input script");
    app.add_option("--state-out", o.stateOut, "write a JSON snapshot of the game state at exit");
    app.add_option("--screenshot", o.screenshot, "save the last rendered frame as PNG (windowed)");
    app.add_flag("--validate", o.validate, "check every scene and template; exit 1 on any error");
    // Only negative numbers are refused here; the upper end depends on the build list, which is
    // known once the assets are loaded.
    app.add_option("--debug-level", o.debugLevel,
                   "open the scene at build index N with the game state manager in debug mode")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--stats", o.stats, "print frame statistics at exit");
    app.add_option("--stats-every", o.statsEvery,
                   "with --autoplay, print the memory in use after every N levels")
        ->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Any refused command line is a usage error, status 2; --help is not an error.
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }
    return std::nullopt;
}
