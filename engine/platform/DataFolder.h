#pragma once
// The folder that holds what the game keeps between runs: the store, the log and the analytics
// queue. Chosen by --data-dir, else $XDG_DATA_HOME/cellmates, else ~/.local/share/cellmates.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    /// Reads an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    /// The process environment (with the home folder from the user database when HOME is unset).
    static const char* SystemEnvironment(const char* name);

    /// Where the folder is, without touching the disk. `dataDir` is the command-line choice.
    /// Returns an empty path when no rule gives a folder, with `error` saying why.
    static std::filesystem::path Locate(const std::optional<std::string>& dataDir,
                                        const Environment& environment, std::string* error);

    /// Locates the folder, creates it with its parents and checks that files can be written
    /// in it. `ok()` is false (and `error` says why) when any of that fails.
    static DataFolder Resolve(const std::optional<std::string>& dataDir,
                              const Environment& environment = SystemEnvironment);

    bool ok() const { return error.empty(); }
    std::filesystem::path StorePath() const { return path / "store.db"; }
    std::filesystem::path LogPath() const { return path / "cellmates.log"; }
    std::filesystem::path AnalyticsPath() const { return path / "analytics.jsonl"; }

    std::filesystem::path path;
    std::string error;
};

}  // namespace engine
