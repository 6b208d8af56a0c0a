// Physics figures: a step of a pile of small boxes, a screen-like ray over a board of blocks,
// and the burst's swept-sphere overlap among many props.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

struct Scene {
    Engine world{EngineOptions{0.02}};
    PhysicsWorld physics;

    Scene() { world.AddSystem(&physics); }
    ~Scene() { world.RemoveSystem(&physics); }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    const char* layer, bool dynamic) {
        GameObject* object = world.CreateObject(name);
        object->transform().SetPosition(position);
        object->layer = Layers::NameToLayer(layer);
        object->AddComponent<BoxCollider>()->size = size;
        if (dynamic) {
            object->AddComponent<Rigidbody>();
        }
        return object;
    }
};

std::vector<Vector3> PileStart() {
    std::vector<Vector3> start;
    for (int i = 0; i < 200; ++i) {
        start.push_back({static_cast<float>(i % 10) * 0.6f - 3.0f,
                         0.5f + static_cast<float>(i / 50),
                         static_cast<float>((i / 10) % 5) * 0.6f - 1.5f});
    }
    return start;
}

// state.range(0): 1 keeps the pile tumbling (it is dropped again every 150 steps), 0 lets it
// settle and sleep first.
void BM_StepOf200BoxesOnAGround(benchmark::State& state) {
    Scene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Default", false);
    const std::vector<Vector3> start = PileStart();
    std::vector<GameObject*> boxes;
    for (std::size_t i = 0; i < start.size(); ++i) {
        boxes.push_back(
            scene.Box("Box" + std::to_string(i), start[i], {0.5f, 0.5f, 0.5f}, "Default", true));
    }
    const bool tumbling = state.range(0) != 0;
    for (int i = 0; i < (tumbling ? 1 : 600); ++i) {
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);
    }
    int steps = 0;
    int awake = 0;
    for (GameObject* box : boxes) {
        awake += box->GetComponent<Rigidbody>()->IsSleeping() ? 0 : 1;
    }
    state.counters["awake_at_start"] = awake;
    for (auto _ : state) {
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);
        if (tumbling && ++steps % 150 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                boxes[i]->transform().SetPosition(start[i]);
                boxes[i]->transform().SetRotation(Quaternion(1, 0, 0, 0));
                boxes[i]->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepOf200BoxesOnAGround)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A camera above and behind a 25 x 20 board of blocks, casting through spread screen points.
void BM_ScreenRayAgainst500Blocks(benchmark::State& state) {
    Scene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Default", false);
    for (int i = 0; i < 500; ++i) {
        scene.Box("Block" + std::to_string(i),
                  {static_cast<float>(i % 25) - 12.0f, 0.5f, static_cast<float>(i / 25) - 10.0f},
                  {0.9f, 0.9f, 0.9f}, "Block", false);
    }
    const Vector3 eye{0, 18, -16};
    const unsigned mask = Layers::Mask({"Block"});
    int n = 0;
    long hits = 0;
    for (auto _ : state) {
        const Vector3 target{static_cast<float>(n % 23) - 11.0f, 0.5f,
                             static_cast<float>((n / 23) % 19) - 9.0f};
        ++n;
        RaycastHit hit;
        hits +=
            Physics::Raycast({eye, glm::normalize(target - eye)}, Physics::kInfinity, mask, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(n);
}
BENCHMARK(BM_ScreenRayAgainst500Blocks)->Unit(benchmark::kMicrosecond);

// Radius 10 swept up by 1 among 500 resting props, 400 of them on the asked layer.
void BM_SweptSphereOverlapAmong500Bodies(benchmark::State& state) {
    Scene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, "Default", false);
    for (int i = 0; i < 500; ++i) {
        scene.Box("Prop" + std::to_string(i),
                  {static_cast<float>(i % 25) * 1.6f - 20.0f, 0.4f,
                   static_cast<float>(i / 25) * 1.6f - 16.0f},
                  {0.8f, 0.8f, 0.8f}, i % 5 == 0 ? "Default" : "Car", true);
    }
    for (int i = 0; i < 200; ++i) {
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);
    }
    const unsigned mask = Layers::Mask({"Car"});
    int n = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const Vector3 centre{static_cast<float>(n % 9) * 4.0f - 16.0f, 0.5f,
                             static_cast<float>((n / 9) % 7) * 4.0f - 12.0f};
        ++n;
        std::vector<Collider*> touched =
            Physics::OverlapCapsule(centre, centre + kVectorUp, 10.0f, mask);
        found += touched.size();
        benchmark::DoNotOptimize(touched);
    }
    state.counters["found_each"] = static_cast<double>(found) / static_cast<double>(n);
}
BENCHMARK(BM_SweptSphereOverlapAmong500Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
