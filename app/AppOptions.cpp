#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Cellmates: drag the blocks into the grid until it is full."};
    app.add_flag("--headless", o.headless, "no window, GL or audio device; the same frame loop");
    app.add_option("--fixed-dt", o.fixedDt, "fixed frame time in seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "stop after S seconds of game time")
        ->check(CLI::PositiveNumber);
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return std::nullopt;
}
