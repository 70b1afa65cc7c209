#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Service.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace physics_test {

// Writes every trigger notification into a journal as "<object>:<kind>:<other object>",
// and runs an optional reaction after noting it.
class TriggerRecorder : public engine::Behaviour {
public:
    using Reaction = std::function<void(engine::Collider& other)>;

    explicit TriggerRecorder(std::vector<std::string>& journal) : journal_(journal) {}

    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other, onEnter); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other, onStay); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other, onExit); }

    Reaction onEnter;
    Reaction onStay;
    Reaction onExit;

private:
    void Note(const char* kind, engine::Collider& other, const Reaction& reaction) {
        journal_.push_back(Object().Name() + ":" + kind + ":" + other.Object().Name());
        if (reaction) {
            reaction(other);
        }
    }

    std::vector<std::string>& journal_;
};

// A world and a physics world, installed and driven step by step the way the app drives its
// own.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { engine::Time::Reset(); }

    // Whole frames of one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Time::BeginFrame(engine::Time::kFixedDeltaTime);
            engine::Time::BeginPhysicsStep();
            physics.Step();
            engine::Time::EndPhysicsStep();
            world.EndOfFrame();
        }
    }

    // The journal of the last steps, emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    engine::SceneObject& Box(const std::string& name, const glm::vec3& position,
                             const glm::vec3& size, bool trigger = false) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetPosition(position);
        o.AddBehaviour<engine::BoxCollider>(size).SetTrigger(trigger);
        return o;
    }

    // A static trigger volume that records what it hears.
    TriggerRecorder& Volume(const std::string& name, const glm::vec3& position,
                            const glm::vec3& size = glm::vec3(2.0f)) {
        engine::SceneObject& o = Box(name, position, size, true);
        return o.AddBehaviour<TriggerRecorder>(journal);
    }

    // A small solid sphere carrying a kinematic body.
    engine::SceneObject& Mover(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetPosition(position);
        o.AddBehaviour<engine::PhysicsBody>().SetKinematic(true);
        o.AddBehaviour<engine::SphereCollider>(0.5f);
        return o;
    }

    std::vector<std::string> journal;  // outlives the world: teardown hooks may write to it
    engine::World world;
    engine::PhysicsWorld physics;
    const engine::Service<engine::World>::Scope worldInstalled{world};
    const engine::Service<engine::PhysicsWorld>::Scope physicsInstalled{physics};
};

}  // namespace physics_test
