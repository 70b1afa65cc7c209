/*
 * Checks the order of work inside one physics step of an App: the OnPhysicsStep hooks run first
 * and the simulation follows. One behaviour moves a ball into a trigger zone from its hook, and a
 * listener on the zone journals what it hears and whether a step was in progress. An entry from
 * the very first step proves the order, because a simulation run before the hook would still find
 * the ball outside.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace {

using engine::Collider;
using engine::SceneObject;

// Moves its object into the zone from its first physics-step hook.
class StepIntoZone : public engine::Behaviour {
public:
    void OnPhysicsStep() override { Object().SetPosition(glm::vec3(0.0f)); }
};

class ZoneListener : public engine::Behaviour {
public:
    explicit ZoneListener(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        journal_.push_back("enter " + other.Object().Name() +
                           (engine::Time::InPhysicsStep() ? " in step" : " outside a step"));
    }

private:
    std::vector<std::string>& journal_;
};

TEST(AppPhysicsTest, EachPhysicsStepSimulatesAfterItsHooks) {
    // Declared before the app and so destroyed after it, since the listener keeps a reference to
    // it.
    std::vector<std::string> journal;
    engine::App app;
    EXPECT_EQ(&engine::PhysicsWorld::Current(), &app.GetPhysics());
    SceneObject& zone = app.GetWorld().CreateObject("zone");
    zone.AddBehaviour<engine::BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
    zone.AddBehaviour<ZoneListener>(journal);
    SceneObject& ball = app.GetWorld().CreateObject("ball");
    // Well outside: the zone reaches to x = 1 and the ball's radius is 0.5, so only the hook can
    // bring them together.
    ball.SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    ball.AddBehaviour<engine::PhysicsBody>().SetKinematic(true);
    ball.AddBehaviour<engine::SphereCollider>(0.5f);
    ball.AddBehaviour<StepIntoZone>();

    app.Step(1);  // 1/60 s: no physics step is due yet
    EXPECT_TRUE(journal.empty());
    app.Step(1);  // the first step: the hook moves the ball, the simulation then sees it
    EXPECT_EQ(journal, std::vector<std::string>{"enter ball in step"});
}

}  // namespace
