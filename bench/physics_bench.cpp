// Physics figures: a step of a pile of small boxes, a screen-like ray over a board of blocks,
// the burst's swept-sphere overlap among many props, and a step of the burst itself: limp
// characters dropping out of their blocks while the blast throws the street's cars.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

// Measures physics work in small worlds built from plain boxes. Each benchmark makes its own
// Scene, fills it through Box() or, for the characters, Ragdoll(), and then times either
// FixedStep() on the physics system or a static query from Physics. The steps are called directly
// rather than through a whole engine frame, so the figure holds only the physics step. Settling
// runs before the timed loop, and resetting bodies happens with the timer paused, so neither is
// counted.
struct Scene {
    Engine world{EngineOptions{0.02}};
    PhysicsWorld physics;

    Scene() { world.AddSystem(&physics); }
    // Members are destroyed in reverse order, so physics goes before world. Removing it here,
    // while both still exist, keeps the engine from holding the address of a dead system.
    ~Scene() { world.RemoveSystem(&physics); }

    // The size goes to the collider and the transform's scale is left alone. Without `dynamic` the
    // object gets no Rigidbody and stays fixed scenery, as the grounds and the ray benchmark's
    // blocks do. The layer name decides which query masks can find the box.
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

// Four layers of 10 x 5 boxes. Index 137 gives column 7, layer 2 and row 3, so it starts at (1.2,
// 2.5, 0.3). With boxes of 0.5 the spacing leaves gaps of 0.1 sideways and 0.5 between layers, so
// none overlap at the start.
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
    // The tumbling run takes a single step before timing, so it is measured while falling; the
    // other gets 600 steps to come to rest.
    const bool tumbling = state.range(0) != 0;
    for (int i = 0; i < (tumbling ? 1 : 600); ++i) {
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);
    }
    int steps = 0;
    int awake = 0;
    // Counted before the timed loop, to show in the report whether the pile really was asleep or
    // moving when measuring began.
    for (GameObject* box : boxes) {
        awake += box->GetComponent<Rigidbody>()->IsSleeping() ? 0 : 1;
    }
    state.counters["awake_at_start"] = awake;
    for (auto _ : state) {
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);
        // The counter advances only when tumbling, because of the short circuit, so the settled
        // pile is never dropped again.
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
        // Targets run over 23 x 19 block centres, inside the outer edge of the board: n = 50 gives
        // column 4 and row 2, so (-7, 0.5, -7). As each ray is aimed at a block, a hit_share below
        // 1 would mean that rays are missing.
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
        // Every fifth prop is on "Default". A row holds 25 props, a multiple of five, so these
        // line up as whole columns spread evenly through the field.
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
        // The centre moves over 9 x 7 places, 4 apart, so the number of props in reach varies: n =
        // 20 gives (-8, 0.5, -4).
        const Vector3 centre{static_cast<float>(n % 9) * 4.0f - 16.0f, 0.5f,
                             static_cast<float>((n / 9) % 7) * 4.0f - 12.0f};
        ++n;
        // The result vector is made and destroyed in each iteration, so its cost is part of the
        // measured time.
        std::vector<Collider*> touched =
            Physics::OverlapCapsule(centre, centre + kVectorUp, 10.0f, mask);
        found += touched.size();
        benchmark::DoNotOptimize(touched);
    }
    state.counters["found_each"] = static_cast<double>(found) / static_cast<double>(n);
}
BENCHMARK(BM_SweptSphereOverlapAmong500Bodies)->Unit(benchmark::kMicrosecond);

// One limp character as the block template builds it: bones nested under each other, each a
// body with one off-centre box and a joint to the bone above.
struct Bone {
    const char* name;
    int parent;  // index into the bone table, -1: the ragdoll's root object
    // position is relative to the parent bone, while center and size describe the box in the
    // bone's own space.
    Vector3 position, center, size;
    float mass;
};
// A parent must stand before its children, since Ragdoll() looks it up among the bones already
// made. Offsets add up along the chain: the head sits 0.3 + 0.04 + 0.26 = 0.6 above the root.
constexpr Bone kBones[] = {
    {"Hips", -1, {0, 0.3f, 0}, {0, 0.02f, 0}, {0.22f, 0.1f, 0.13f}, 1.5f},
    {"Spine", 0, {0, 0.04f, 0}, {0, 0.12f, 0}, {0.26f, 0.24f, 0.15f}, 1.5f},
    {"Head", 1, {0, 0.26f, 0}, {0, 0.1f, 0}, {0.2f, 0.2f, 0.19f}, 0.8f},
    {"ArmL", 1, {-0.165f, 0.22f, 0}, {0, -0.1f, 0}, {0.07f, 0.22f, 0.08f}, 0.4f},
    {"ArmR", 1, {0.165f, 0.22f, 0}, {0, -0.1f, 0}, {0.07f, 0.22f, 0.08f}, 0.4f},
    {"LegL", 0, {-0.062f, 0, 0}, {0, -0.14f, 0}, {0.085f, 0.27f, 0.1f}, 0.6f},
    {"LegR", 0, {0.062f, 0, 0}, {0, -0.14f, 0}, {0.085f, 0.27f, 0.1f}, 0.6f},
};

// The burst uses one index for both this list and kBones to restore each bone's pose, so the two
// must keep the same order and length.
struct Character {
    GameObject* ragdoll = nullptr;
    std::vector<GameObject*> bones;  // in the order of kBones
};

Character Ragdoll(Engine& world, Transform& parentObject) {
    GameObject* ragdoll = world.CreateObject("Ragdoll", &parentObject);
    // Kept inactive while bodies and joints are fitted, and returned that way. The first burst
    // activates it, so the characters take no part in the steps that settle the cars.
    ragdoll->SetActive(false);
    std::vector<GameObject*> bones;
    for (const Bone& bone : kBones) {
        Transform& parent =
            bone.parent < 0 ? ragdoll->transform() : bones[bone.parent]->transform();
        GameObject* object = world.CreateObject(bone.name, &parent);
        object->transform().SetLocalPosition(bone.position);
        Rigidbody* body = object->AddComponent<Rigidbody>();
        body->mass = bone.mass;
        body->drag = 0.2f;
        body->angularDrag = 0.5f;
        auto* box = object->AddComponent<BoxCollider>();
        box->center = bone.center;
        box->size = bone.size;
        // The hips have no bone above them and so no joint, which leaves the whole chain free to
        // fall.
        if (bone.parent >= 0) {
            auto* joint = object->AddComponent<CharacterJoint>();
            joint->connectedBody = bones[bone.parent]->GetComponent<Rigidbody>();
            joint->swing1Limit = 50.0f;
            joint->swing2Limit = 50.0f;
        }
        bones.push_back(object);
    }
    return {ragdoll, bones};
}

// A burst lasts about as long as the measured one in a level (135 steps); then every
// character is put back into its block and dropped again, and the cars are thrown again.
void BM_StepOfRagdollBurst(benchmark::State& state) {
    constexpr int kBurstSteps = 135;
    Scene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {12, 1, 12}, "Default", false);
    std::vector<Character> ragdolls;
    for (int i = 0; i < 5; ++i) {
        GameObject* block = scene.world.CreateObject("Block" + std::to_string(i));
        block->transform().SetPosition({static_cast<float>(i) - 2.0f, 1.0f, 0});
        GameObject* character = scene.world.CreateObject("Character", &block->transform());
        character->transform().SetLocalPosition({0, -0.5f, 0});
        character->transform().SetLocalScale(Vector3(0.95f));
        ragdolls.push_back(Ragdoll(scene.world, character->transform()));
    }
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 6; ++i) {
        // Two rows of three cars, at z = -2 and z = 2: car 4 stands at x = 0, z = 2. They start
        // with their undersides 0.075 above the ground and drop onto it while settling.
        const float x = static_cast<float>(i % 3) * 1.5f - 1.5f;
        GameObject* car =
            scene.Box("Car", {x, 0.3f, i < 3 ? -2.0f : 2.0f}, {0.6f, 0.45f, 1}, "Car", true);
        cars.push_back(car->GetComponent<Rigidbody>());
    }
    for (int i = 0; i < 200; ++i) {
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);  // the cars settle first
    }
    // Taken after settling, so that every burst throws the cars from the same resting poses.
    std::vector<std::pair<Vector3, Quaternion>> carRest;
    for (Rigidbody* car : cars) {
        carRest.emplace_back(car->transform().position(), car->transform().rotation());
    }
    auto burst = [&] {
        for (const Character& character : ragdolls) {
            // The bones are put back while the character is inactive. Local poses are enough,
            // because nothing here moves the block and character objects above them.
            character.ragdoll->SetActive(false);
            for (std::size_t b = 0; b < character.bones.size(); ++b) {
                Transform& bone = character.bones[b]->transform();
                bone.SetLocalPosition(kBones[b].position);
                bone.SetLocalRotation(Quaternion(1, 0, 0, 0));
            }
            character.ragdoll->SetActive(true);
        }
        for (std::size_t i = 0; i < cars.size(); ++i) {
            cars[i]->transform().SetPosition(carRest[i].first);
            cars[i]->transform().SetRotation(carRest[i].second);
            // Motion left from the last burst is cleared first; otherwise the new impulse would
            // add to it and the bursts would differ.
            cars[i]->SetVelocity({0, 0, 0});
            cars[i]->SetAngularVelocity({0, 0, 0});
            // The impulse is scaled by the car's mass, so the speed it gives does not depend on
            // how heavy the car is.
            cars[i]->AddExplosionForce(2.0f * cars[i]->mass, {0, 1, 0}, 10.0f, 1.0f,
                                       ForceMode::Impulse);
        }
    };
    int steps = 0;
    for (auto _ : state) {
        // The test uses the count before the increment, so the first burst comes ahead of the very
        // first timed step, and the next ones at steps 135, 270 and so on.
        if (steps++ % kBurstSteps == 0) {
            state.PauseTiming();
            burst();
            state.ResumeTiming();
        }
        scene.physics.FixedStep(PhysicsWorld::kFixedStep);
    }
}
BENCHMARK(BM_StepOfRagdollBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
