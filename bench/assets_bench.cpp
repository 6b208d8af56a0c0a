// Instantiating a template of 50 objects: 1 root, 7 children, 6 grandchildren each; every
// object carries a component with plain fields and references inside the template.
#include <benchmark/benchmark.h>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

namespace {

struct BenchMover : engine::Component {
    float speed = 1;
    engine::Vector3 axis{0, 1, 0};
    engine::Color tint;
    std::vector<int> steps;
    engine::Ref<engine::GameObject> target;
    engine::Ref<BenchMover> leader;
};

// These field names must match the keys that Mover writes, since the template's JSON refers to the
// component and its fields by string.
void RegisterBenchTypes(engine::Registry& r) {
    r.Component<BenchMover>("BenchMover")
        .Field("speed", &BenchMover::speed)
        .Field("axis", &BenchMover::axis)
        .Field("tint", &BenchMover::tint)
        .Field("steps", &BenchMover::steps)
        .Field("target", &BenchMover::target)
        .Field("leader", &BenchMover::leader);
}

engine::Json Mover(const std::string& target) {
    return {{"type", "BenchMover"},   {"speed", 2.5},       {"axis", {0, 0, 1}},
            {"tint", "#FFCC00"},      {"steps", {1, 2, 3}}, {"target", {{"ref", target}}},
            {"leader", {{"ref", ""}}}};
}

engine::Json Object(const std::string& name, const std::string& target) {
    return {{"name", name},
            {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}}},
            {"components", engine::Json::array({Mover(target)})}};
}

// Builds 1 + 7 + 7 * 6 = 50 objects. The root targets itself with ".", each child its own first
// leaf, and each leaf its parent, so references run both down and up the tree.
engine::ObjectTemplate FiftyObjects() {
    engine::Json root = Object("Root", ".");
    root["children"] = engine::Json::array();
    for (int c = 0; c < 7; ++c) {
        const std::string child = "Child" + std::to_string(c);
        // Leaf names repeat under every child, so the path carries the child's name: Child2
        // targets "Child2/Leaf0".
        engine::Json childJson = Object(child, child + "/Leaf0");
        childJson["children"] = engine::Json::array();
        for (int g = 0; g < 6; ++g) {
            childJson["children"].push_back(Object("Leaf" + std::to_string(g), child));
        }
        root["children"].push_back(std::move(childJson));
    }
    return engine::TemplateFromJson(std::move(root), "Bench/Fifty");
}

// The template is built once outside the loop, which leaves only instantiation in the timed part.
void BM_InstantiateFiftyObjects(benchmark::State& state) {
    RegisterBenchTypes(engine::Registry::Instance());
    engine::Engine world;
    engine::ObjectTemplate fifty = FiftyObjects();
    for (auto _ : state) {
        engine::GameObject* instance = engine::InstantiateOrThrow(fifty);
        benchmark::DoNotOptimize(instance);
        // Teardown is kept off the clock, yet must happen in every iteration: otherwise instances
        // would pile up in the world and later iterations would run against a larger one.
        state.PauseTiming();
        world.DestroyImmediate(instance);
        world.Frame();  // compacts the engine's component list, as a game frame would
        state.ResumeTiming();
    }
    // Counts objects rather than templates, so the reported rate is objects instantiated per
    // second; the 50 must follow any change to the loops in FiftyObjects.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateFiftyObjects);

}  // namespace

BENCHMARK_MAIN();
