#include "game/content/OpponentNames.h"

const std::vector<std::string>& OpponentNames() {
    static const std::vector<std::string> names{
        "PixelPanda",   "GlassHopper",   "TileTamer",     "NeonNoodle",    "CrispyCubes",
        "SnapOtter77",  "QuietQuokka",   "BlockyBard",    "MintMarauder",  "TurboTurnip",
        "LuckyLantern", "FuzzyFjord",    "ShardShark",    "WobbleWizard",  "MangoMeteor",
        "SlyPebble",    "ZigZagZebu",    "CozyComet",     "PlumPirate",    "GigaGecko",
        "DizzyDingo",   "RustyRocket",   "VelvetVole",    "OrbitOtter",    "JellyJuggler",
        "FrostyFerret", "HoneyHatchet",  "PocketPilot",   "SaltySquid",    "MossyMoose",
        "TinyTitan42",  "CobaltCricket", "AmberArcher",   "BubbleBaron",   "NimbleNarwhal",
        "QuartzQueen",  "SpicySpoon",    "LazyLlama99",   "HexHedgehog",   "ToffeeTiger",
        "WaffleWarden", "EchoEmu",       "PrismPuffin",   "GravyGoblin",   "MarbleMantis",
        "CrumbCaptain", "DashingDoodle", "PepperPelican", "RiddleRaccoon", "SunnySalamander",
        "BoltBadger",   "CinderCat",     "LemonLynx",     "NovaNewt",      "JumpyJackal",
        "SableSparrow", "KiwiKnight",    "TwistyTapir",   "OpalOstrich",   "FizzFalcon",
        "GlimmerGoat",  "ChunkyChive",
    };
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
