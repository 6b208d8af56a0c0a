// One text through the object loader, twice: as a scene document and as an object template,
// each in a fresh world with every registered type. Bad data has to end in an AssetError that
// leaves nothing of it behind; what loads has to wake, start, update and go away again. A
// crash, any other exception, a leak or undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorld.h"

namespace {

constexpr int kFrames = 4;

// CELLMATES_FUZZ_VERBOSE=1 prints why each input was turned away: handy when writing seeds.
void Explain(const char* as, const engine::AssetError& error) {
    static const bool verbose = std::getenv("CELLMATES_FUZZ_VERBOSE") != nullptr;
    if (verbose) {
        std::fprintf(stderr, "as %s: %s\n", as, error.what());
    }
}

// Every entry of the build list builds the same text, so a level that asks for the next scene
// tears this one down and builds it again.
void UseInputAsEveryScene(engine::Engine& engine, std::string_view text) {
    engine.SetBuildList({{"Level_0", "fuzz/Level_0.json"},
                         {"Level_1", "fuzz/Level_1.json"},
                         {"Level_2", "fuzz/Level_2.json"}});
    engine.SetSceneBuilder([text = std::string(text)](const engine::BuildEntry& entry) {
        engine::LoadSceneJson(text, entry.path);
    });
}

void LoadAsScene(std::string_view text) {
    FuzzWorld world;
    UseInputAsEveryScene(world.engine(), text);
    try {
        engine::LoadSceneJson(text, "fuzz/Scene.json");
    } catch (const engine::AssetError& error) {
        Explain("scene", error);
        FuzzRequire(world.ObjectCount() == 0, "a scene that failed to load left objects behind");
        return;
    }
    world.Run(kFrames);
}

void LoadAsTemplate(std::string_view text) {
    engine::Json description;
    try {
        description = engine::ParseJson(text, "fuzz/Template.json");
    } catch (const engine::AssetError&) {
        return;
    }
    if (!description.is_object()) {
        return;  // the asset folder turns these away before they become templates
    }
    FuzzWorld world;
    UseInputAsEveryScene(world.engine(), text);
    const engine::ObjectTemplate original =
        engine::TemplateFromJson(std::move(description), "Fuzz/Template", "fuzz/Template.json");
    engine::Ref<engine::GameObject> first;
    try {
        first = engine::InstantiateOrThrow(original);
    } catch (const engine::AssetError& error) {
        Explain("template", error);
        FuzzRequire(world.ObjectCount() == 0, "a template that failed left objects behind");
        return;
    }
    world.Run(1);
    // A second instance, placed and parented, built anew from the same description.
    try {
        if (first && !first->destroyPending()) {
            engine::InstantiateOrThrow(original, engine::Vector3(1, 2, 3),
                                       engine::Quaternion(1, 0, 0, 0), &first->transform());
        } else {
            engine::InstantiateOrThrow(original);
        }
    } catch (const engine::AssetError& error) {
        Explain("second instance", error);
        // The first instance's code may have changed what the template's references meet.
    }
    world.Run(kFrames);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    InitFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadAsScene(text);
    LoadAsTemplate(text);
    return 0;
}
