/*
 * Gives physics tests a ready engine and physics world, with helpers that place a named object and
 * then add its collider and, for moving bodies, a Rigidbody. PhysicsWorld is registered in the
 * constructor and taken out in the destructor, before the members themselves are destroyed.
 * Simulated time moves on when a test calls Frame or Run.
 */
#pragma once
// A headless engine with a physics world, and a few ways to put shapes in it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.AddSystem(&physics); }
    ~PhysicsTest() override { world.RemoveSystem(&physics); }

    GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                          const char* layer = "Default") {
        GameObject* object = Place(name, position, layer);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }

    // The slab is 1 thick and centred at -0.5, so its top lies at y 0.
    GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    /// A dynamic ball.
    Rigidbody* Body(const std::string& name, const Vector3& position, float mass = 1.0f,
                    const char* layer = "Default", float radius = 0.5f) {
        GameObject* object = Place(name, position, layer);
        object->AddComponent<SphereCollider>()->radius = radius;
        Rigidbody* body = object->AddComponent<Rigidbody>();
        body->mass = mass;
        return body;
    }

    /// One frame is one physics step here.
    void Run(float seconds) {
        // Rounding matters: a quotient such as 4.9999 cut down to an integer would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / PhysicsWorld::kFixedStep));
        for (int i = 0; i < frames; ++i) {
            world.Frame();
        }
    }

    GameObject* Place(const std::string& name, const Vector3& position, const char* layer) {
        GameObject* object = world.CreateObject(name);
        object->transform().SetPosition(position);
        object->layer = Layers::NameToLayer(layer);
        return object;
    }

    // Run relies on this frame length of 0.02: a different one would break its match of one frame
    // to one step.
    Engine world{EngineOptions{0.02}};
    PhysicsWorld physics;
};

}  // namespace engine::testing
