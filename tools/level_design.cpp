// The level design tool: measures level files and proposes new levels for a designer to pick
// from. It writes proposals to a folder of its own; nothing reaches content/levels/ unless the
// designer copies it there.
//
//   level_design measure [FILE...] [--tsv]
//   level_design play [--orders 20]      the trial-and-error player on every shipped level
//   level_design propose --family holes --rows 6 --columns 6 --blocks 8 --solutions 1 3
//                        [--count 5] [--tries 3000] [--seed 1] [--out proposals]
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <set>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "game/content/LevelDesigns.h"
#include "game/content/LevelDifficulty.h"
#include "game/content/LevelPictures.h"
#include "tools/level_design/Proposals.h"
#include "tools/level_design/TrialPlayer.h"

namespace fs = std::filesystem;

namespace {

// Search limit handed to MeasureLevel for each level. A measure that comes back capped is not a
// full count: the measure listing marks it with "+", and Propose rejects the candidate.
constexpr std::int64_t kNodeCap = 50'000'000;

// One set of options serves all three subcommands, and the values here are the defaults for
// whatever the command line leaves out.
struct Options {
    std::vector<std::string> files;
    bool tsv = false;
    std::string family = "rectangle";
    int rows = 5, columns = 5, blocks = 6, count = 5, tries = 3000;
    std::vector<int> solutions{1, 3};
    unsigned seed = 1;
    std::string out = "proposals";
    int orders = 20;
};

// Opens in binary so that line endings arrive unchanged. An unreadable file throws, which main
// turns into exit status 2; an empty one gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> ShippedLevels() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(CELLMATES_CONTENT_DIR) / "levels")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting keeps the level numbers printed by the reports,
    // which are positions in this list, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Keeps the order of level.blocks, so index i here is block i. PlayShipped relies on that when it
// passes block orders as indices.
std::vector<std::vector<GridPosition>> Shapes(const LevelDesign& level) {
    std::vector<std::vector<GridPosition>> shapes;
    for (const BlockDesign& block : level.blocks) {
        shapes.push_back(block.cells);
    }
    return shapes;
}

LevelMeasure Measure(const LevelDesign& level) {
    return MeasureLevel(level.grid().ActivePositions(), Shapes(level), kNodeCap);
}

// A complete count of 12 prints as "12", and a capped one as "12+", meaning the search stopped
// early.
std::string Counted(std::int64_t value, bool capped) {
    return std::to_string(value) + (capped ? "+" : "");
}

// Files named on the command line are measured in the order given, numbered from 0. A file that
// can't be read or parsed throws and ends the run, after the lines for earlier files have been
// printed.
int MeasureFiles(const Options& options) {
    std::vector<fs::path> files(options.files.begin(), options.files.end());
    if (files.empty()) {
        files = ShippedLevels();
    }
    if (options.tsv) {
        std::cout << "level\tfile\tcells\tblocks\tsolutions\tdifficulty\n";
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LevelDesign level = ParseLevelFile(files[i].filename().string(), ReadText(files[i]));
        const LevelMeasure m = Measure(level);
        if (options.tsv) {
            std::cout << i << '\t' << files[i].filename().string() << '\t' << m.cells << '\t'
                      << m.blocks << '\t' << Counted(m.solutions, m.capped) << '\t'
                      << Counted(m.searchNodes, m.capped) << '\n';
        } else {
            std::cout << files[i].filename().string() << ": " << m.cells << " cells, " << m.blocks
                      << " blocks, " << Counted(m.solutions, m.capped) << " solutions, difficulty "
                      << Counted(m.searchNodes, m.capped) << '\n';
        }
    }
    return 0;
}

// Checks the measure against play: how often a trial-and-error player takes a block back, with
// the blocks in bar order and in random orders, beside each level's difficulty.
int PlayShipped(const Options& options) {
    // Parallel lists with one entry per level; RankCorrelation pairs them by index, so they must
    // grow together.
    std::vector<double> difficulty, barOrder, randomOrders;
    // One generator runs through all the levels, so a level's random orders depend on the seed and
    // on the levels before it.
    std::mt19937 random(options.seed);
    std::cout << "level\tdifficulty\ttakes back (bar order)\ttakes back (mean of " << options.orders
              << " random orders)\n";
    const std::vector<fs::path> files = ShippedLevels();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LevelDesign level = ParseLevelFile(files[i].filename().string(), ReadText(files[i]));
        const std::vector<GridPosition> cells = level.grid().ActivePositions();
        std::vector<int> order(level.blocks.size());
        // The indices 0, 1, 2 and so on are bar order. That game must be played before the loop
        // below shuffles this same list in place.
        std::iota(order.begin(), order.end(), 0);
        const design::TrialResult inBarOrder = design::PlayByTrial(cells, Shapes(level), order);
        double total = 0;
        for (int run = 0; run < options.orders; ++run) {
            std::shuffle(order.begin(), order.end(), random);
            total +=
                static_cast<double>(design::PlayByTrial(cells, Shapes(level), order).takesBack);
        }
        difficulty.push_back(static_cast<double>(Measure(level).searchNodes));
        barOrder.push_back(static_cast<double>(inBarOrder.takesBack));
        // The command line limits orders to 1 or more, so this never divides by zero. Take-backs
        // of 3, 5 and 4 over three orders give 4.
        randomOrders.push_back(total / options.orders);
        std::cout << i << '\t' << difficulty.back() << '\t' << barOrder.back()
                  << (inBarOrder.capped ? "+" : "") << '\t' << randomOrders.back() << '\n';
    }
    // Ranks are compared instead of values, because search nodes and take-backs are on quite
    // different scales.
    std::cout << "rank correlation with difficulty: bar order "
              << design::RankCorrelation(difficulty, barOrder) << ", random orders "
              << design::RankCorrelation(difficulty, randomOrders) << '\n';
    return 0;
}

// Draws a random layout, cuts it into blocks, measures the result and writes it if it is new and
// within the solution limits. Returns 2 for bad arguments, 1 when nothing was kept and 0
// otherwise.
int Propose(const Options& options) {
    const auto family = design::FamilyNamed(options.family);
    if (!family) {
        std::cerr << "no layout family " << options.family
                  << " (rectangle, notches, holes, symmetric, irregular)\n";
        return 2;
    }
    // Rejects pairs such as "0 2" and "3 1", which the parser's check for two values lets through.
    if (options.solutions.size() != 2 || options.solutions[0] < 1 ||
        options.solutions[0] > options.solutions[1]) {
        std::cerr << "--solutions takes the fewest and the most, 1 or more\n";
        return 2;
    }
    // Starts with the shipped levels' keys and gains each kept candidate's, so a proposal repeats
    // neither.
    std::set<std::string> known;
    for (const fs::path& file : ShippedLevels()) {
        const LevelDesign level = ParseLevelFile(file.filename().string(), ReadText(file));
        known.insert(MirrorFreeKey(level.layout, Shapes(level)));
    }
    fs::create_directories(options.out);
    std::mt19937 random(options.seed);
    int kept = 0;
    // Every rejected layout uses up a try, so the loop ends even when the request can't be met.
    for (int attempt = 0; attempt < options.tries && kept < options.count; ++attempt) {
        const design::Picture layout =
            design::ProposeLayout(*family, options.rows, options.columns, random);
        const auto pictures = design::ProposeBlocks(layout, options.blocks, random);
        // No blocks were found for this layout: it has more than 64 cells, can't be filled with
        // this many blocks, or ran out of search steps.
        if (!pictures) {
            continue;
        }
        std::vector<std::vector<GridPosition>> shapes;
        for (const design::Picture& picture : *pictures) {
            shapes.push_back(ShapeFromPicture(picture));
        }
        // ProposeBlocks finds one way to fill the layout; measuring counts how many there are.
        const LevelMeasure m =
            MeasureLevel(Grid::FromRows(layout).ActivePositions(), shapes, kNodeCap);
        // The insert comes last so that only candidates within the limits are remembered. With
        // limits 1 and 3, a candidate with 4 solutions is dropped before its key is stored.
        if (m.capped || m.solutions < options.solutions[0] || m.solutions > options.solutions[1] ||
            !known.insert(MirrorFreeKey(layout, shapes)).second) {
            continue;
        }
        std::ostringstream about;
        about << options.family << " " << options.rows << "x" << options.columns << ", " << m.blocks
              << " blocks on " << m.cells << " cells: " << m.solutions << " solutions, difficulty "
              << m.searchNodes;
        char name[32];
        // Numbers follow the kept candidates, without gaps, from candidate_000.json. A later run
        // into the same folder overwrites files of the same name.
        std::snprintf(name, sizeof name, "candidate_%03d.json", kept);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is printed.
        std::ofstream(fs::path(options.out) / name)
            << LevelFileText(about.str(), layout, *pictures);
        std::cout << (fs::path(options.out) / name).string() << ": " << about.str() << '\n';
        for (const std::string& row : layout) {
            std::cout << "    " << row << '\n';
        }
        ++kept;
    }
    std::cout << kept << " kept\n";
    return kept > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Measures level files and proposes new levels");
    app.require_subcommand(1);
    Options options;
    CLI::App* measure = app.add_subcommand("measure", "cells, blocks, solutions and difficulty");
    measure->add_option("files", options.files, "level files (default: every shipped level)");
    measure->add_flag("--tsv", options.tsv, "tab-separated, with a header line");
    CLI::App* propose = app.add_subcommand("propose", "write candidate levels to a folder");
    propose->add_option("--family", options.family,
                        "rectangle, notches, holes, symmetric or irregular");
    propose->add_option("--rows", options.rows)->check(CLI::Range(2, 10));
    propose->add_option("--columns", options.columns)->check(CLI::Range(2, 10));
    propose->add_option("--blocks", options.blocks)->check(CLI::Range(1, 12));
    propose->add_option("--solutions", options.solutions, "fewest and most solutions kept")
        ->expected(2);
    propose->add_option("--count", options.count, "candidates to keep");
    propose->add_option("--tries", options.tries, "layouts to try");
    propose->add_option("--seed", options.seed);
    propose->add_option("--out", options.out, "folder for the candidates");
    CLI::App* play = app.add_subcommand("play", "the trial-and-error player against the measure");
    play->add_option("--orders", options.orders, "random block orders per level")
        ->check(CLI::Range(1, 1000));
    play->add_option("--seed", options.seed);
    // On bad arguments or a request for help, this macro prints the message and returns from main.
    CLI11_PARSE(app, argc, argv);
    try {
        if (play->parsed()) {
            return PlayShipped(options);
        }
        // Exactly one subcommand is required, so if it is neither play nor measure it must be
        // propose.
        return measure->parsed() ? MeasureFiles(options) : Propose(options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
}
