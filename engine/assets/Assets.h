#pragma once
// The asset folder (build.json, scenes/, resources/, data/) and the files read from it once:
// object templates and data assets, each parsed on first use and shared afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Template.h"

namespace engine {

class Assets {
public:
    /// The asset folder; by default the one the build installed the game's assets in.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    static std::string BuildFile();                                  // <root>/build.json
    static std::string SceneFile(std::string_view sceneName);        // <root>/scenes/<name>.json
    static std::string ResourceFile(std::string_view resourcePath);  // <root>/resources/<p>.json
    static std::string DataFile(std::string_view assetPath);         // <root>/data/<p>.json
    /// A path that stays inside its folder: relative, no empty, "." or ".." parts.
    static bool IsSafePath(std::string_view path);

    /// The template at resources/<path>.json, parsed once; null when there is no such file.
    /// Throws AssetError when the file is not a JSON object description.
    static ObjectTemplate FindTemplate(const std::string& resourcePath);

    struct DataAsset {
        std::type_index type = typeid(void);
        std::string typeName;
        std::shared_ptr<void> object;  // null when there is no such file
    };
    /// The data asset at data/<path>.json ({"type": "BlockPreset", ...fields}), built once
    /// and shared by everyone who asks. Throws AssetError when its content is bad.
    static DataAsset FindData(const std::string& assetPath);
    /// True while the data asset at this path is being built (it refers back to itself).
    static bool IsDataBeingBuilt(const std::string& assetPath);

    /// Forgets every cached template and data asset (tests that rewrite files use it).
    static void ClearCache();
};

}  // namespace engine
