#pragma once
// Component, struct, enum and data asset types that only the asset tests register, and a
// scratch asset folder for tests that need files of their own.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace asset_test {

enum class Mood { Calm = 0, Angry = 5 };

struct Cell {
    int row = 0;
    int column = 0;
};

struct Preset {
    std::string title;
    std::vector<Cell> cells;
    engine::ObjectTemplate block;
    std::shared_ptr<Preset> next;
    engine::Ref<engine::GameObject> owner;
};

struct OtherAsset {
    int value = 0;
};

/// What happened, in order, to every probe: "Awake A", "OnEnable A", ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Probe : engine::Component {
    int count = 7;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "default";
    engine::Vector3 offset{0, 0, 0};
    engine::Color tint = engine::Color::White();
    engine::Quaternion turn{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    std::vector<Cell> cells;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> other;
    std::vector<engine::Ref<Probe>> others;
    engine::ObjectTemplate spawn;
    std::shared_ptr<Preset> preset;

    /// Objects that existed when this probe woke up (to see that the whole build came first).
    std::size_t objectsAtAwake = 0;
    bool targetBoundAtAwake = false;

    void Awake() override {
        objectsAtAwake = engine::Engine::Current().activeScene().objects().size();
        targetBoundAtAwake = static_cast<bool>(target) || static_cast<bool>(other);
        Journal().push_back("Awake " + gameObject().name);
        if (spawn) {
            engine::Instantiate(spawn, &transform());
        }
    }
    void OnEnable() override { Journal().push_back("OnEnable " + gameObject().name); }
    void OnDestroy() override { Journal().push_back("OnDestroy " + gameObject().name); }
};

/// A second component type, for references that want one kind and find another.
struct Marker : engine::Component {
    int value = 0;
};

inline void RegisterAssetTestTypes(engine::Registry& r) {
    r.Enum<Mood>("AssetMood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.Struct<Cell>("AssetCell").Field("row", &Cell::row).Field("column", &Cell::column);
    r.Asset<Preset>("AssetPreset")
        .Field("title", &Preset::title)
        .Field("cells", &Preset::cells)
        .Field("block", &Preset::block)
        .Field("next", &Preset::next)
        .Field("owner", &Preset::owner);
    r.Asset<OtherAsset>("AssetOther").Field("value", &OtherAsset::value);
    r.Component<Probe>("AssetProbe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("turn", &Probe::turn)
        .Field("mood", &Probe::mood)
        .Field("cells", &Probe::cells)
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("others", &Probe::others)
        .Field("spawn", &Probe::spawn)
        .Field("preset", &Probe::preset);
    r.Component<Marker>("AssetMarker").Field("value", &Marker::value);
}

/// The probe on the object at `path`; throws (failing the test) when there is none.
template <class World>
Probe& ProbeAt(World& world, std::string_view path) {
    engine::GameObject* object = world.Find(path);
    Probe* probe = object ? object->GetComponent<Probe>() : nullptr;
    if (!probe) {
        throw std::runtime_error("no probe at '" + std::string(path) + "'");
    }
    return *probe;
}

/// A fresh folder under the system's temp folder, removed again by the destructor.
class TempAssetFolder {
public:
    TempAssetFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cellmates-assets-XXXXXX").string();
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempAssetFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    const std::string& root() const { return root_; }
    /// Writes `text` to root/relativePath, making the folders on the way.
    std::string Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(root_) / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::string root_;
};

}  // namespace asset_test
