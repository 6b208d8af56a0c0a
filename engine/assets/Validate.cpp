/*
 * Checks an asset folder by loading its contents without running them and collects the failures as
 * messages. ValidateAssets first points Assets at the folder, then goes through the build list
 * with its scenes, the templates, the template cycles and the data files. Each item runs inside
 * Check, which turns an exception into a message, so one bad file does not keep the others from
 * being checked.
 */
#include "engine/assets/Validate.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateCycles.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Asset paths ("UI/BlockButton") of every .json file under `folder`, sorted.
std::vector<std::string> JsonFilesUnder(const fs::path& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    // A folder that does not exist gives an empty list, not an error, so an asset folder may do
    // without it.
    if (!fs::is_directory(folder, error)) {
        return paths;
    }
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            // For the folder root/resources, the file root/resources/UI/BlockButton.json becomes
            // "UI/BlockButton", with forward slashes on every platform.
            fs::path relative = it->path().lexically_relative(folder);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// Runs one check; any error becomes a message naming `file`.
void Check(std::vector<std::string>& errors, const std::string& file,
           const std::function<void()>& check) {
    try {
        check();
    } catch (const AssetError& error) {
        errors.push_back(error.what());
    } catch (const std::exception& error) {
        errors.push_back(file + ": " + error.what());
    }
}

/// Builds and takes back again; the builder's destructor discards what it made.
void DryBuildScene(const BuildEntry& entry) {
    // The engine is declared before the builder and so destroyed after it: the builder still has a
    // living engine when it discards the objects. Commit is never called, which is why no Awake or
    // OnEnable runs.
    Engine scratch;
    ObjectBuilder builder(scratch);
    builder.BuildScene(ReadJsonFile(entry.path), entry.path);
}

void DryBuildTemplate(const std::string& resourcePath) {
    ObjectTemplate original = Assets::FindTemplate(resourcePath);
    if (!original) {
        throw AssetError(Assets::ResourceFile(resourcePath), "",
                         "expected a file name usable as a resource path");
    }
    Engine scratch;
    ObjectBuilder builder(scratch);
    builder.BuildTemplate(*original, nullptr);
}

// Switches the asset root for one scope and puts the old one back, also when an exception leaves
// the scope. The old root is held as a copy, taken in the initialiser before SetRoot changes it.
struct RootScope {
    explicit RootScope(const std::string& root) : previous(Assets::Root()) {
        Assets::SetRoot(root);
    }
    ~RootScope() { Assets::SetRoot(previous); }
    std::string previous;
};

}  // namespace

std::vector<std::string> ValidateAssets(const std::string& root) {
    // Has to come first, since the build list and the resource and data paths below are looked up
    // under the current root.
    RootScope scope(root);
    std::vector<std::string> errors;
    Check(errors, Assets::BuildFile(), [&errors] {
        const std::vector<BuildEntry> buildList = ReadBuildList();
        if (buildList.empty()) {
            // The game cannot start without a first scene.
            errors.push_back(Assets::BuildFile() +
                             ": /scenes: expected at least one scene in the build list");
        }
        for (const BuildEntry& entry : buildList) {
            // A Check inside the outer Check: a bad scene adds its message and the loop goes on,
            // while a bad build.json ends the outer one before any scene is tried.
            Check(errors, entry.path, [&entry] { DryBuildScene(entry); });
        }
    });
    const std::vector<std::string> templates = JsonFilesUnder(fs::path(root) / "resources");
    for (const std::string& path : templates) {
        Check(errors, Assets::ResourceFile(path), [&path] { DryBuildTemplate(path); });
    }
    for (std::string& cycle : FindTemplateCycles(templates)) {
        errors.push_back(std::move(cycle));
    }
    for (const std::string& path : JsonFilesUnder(fs::path(root) / "data")) {
        Check(errors, Assets::DataFile(path), [&path] { Assets::FindData(path); });
    }
    return errors;
}

}  // namespace engine
