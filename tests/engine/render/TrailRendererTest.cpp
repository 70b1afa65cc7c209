/*
 * Checks the points a trail drops behind a moving object and the ribbon built from them. The
 * fixture first runs the object along x, so each test starts with a trail in place and then clears
 * it, teleports the object or lets time pass.
 */
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/app/App.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace {

using engine::TrailRenderer;

class Trails : public ::testing::Test {
protected:
    void SetUp() override {
        runner = &app.GetWorld().CreateObject("Runner");
        trail = &runner->AddBehaviour<TrailRenderer>();
        trail->SetTrailTime(1.0f);
        trail->SetMinVertexDistance(0.1f);
        // Steps of 0.2 exceed the 0.1 minimum spacing, so each of the 30 frames leaves a point,
        // from x = 0 to 5.8. Half a second passes, less than the trail time, so none has faded.
        for (int i = 0; i < 30; ++i) {
            runner->SetPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
            app.Step(1);
        }
    }

    // The farthest any ribbon corner lies from p.
    float RibbonReach(const glm::vec3& p) const {
        std::vector<engine::RibbonVertex> ribbon;
        trail->BuildRibbon({0.0f, 10.0f, -10.0f}, engine::Time::Now(), ribbon);
        // Stays 0 for an empty ribbon, which is how the tests recognise that nothing is drawn.
        float reach = 0.0f;
        for (const auto& v : ribbon) {
            reach = std::max(reach, glm::distance(v.position, p));
        }
        return reach;
    }

    engine::App app;
    engine::SceneObject* runner = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trails, MovingObjectLaysPointsAlongItsPath) {
    EXPECT_EQ(trail->Points().size(), 30u);
    EXPECT_NEAR(trail->Points().back().position.x, 5.8f, 1e-4f);
    EXPECT_GT(RibbonReach(runner->Position()), 5.0f);
}

TEST_F(Trails, ClearingAroundATeleportLeavesNoStreak) {
    const glm::vec3 destination(50.0f, 0.0f, 50.0f);
    trail->Clear();
    runner->SetPosition(destination);
    // Clearing again after the move drops whatever the move may have recorded, and the step that
    // follows starts from the destination.
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
    EXPECT_EQ(RibbonReach(destination), 0.0f);
    app.Step(1);
    runner->SetPosition(destination + glm::vec3(0.5f, 0.0f, 0.0f));
    app.Step(1);
    ASSERT_FALSE(trail->Points().empty());
    for (const auto& point : trail->Points()) {
        EXPECT_LT(glm::distance(point.position, destination), 1.0f);
    }
    EXPECT_LT(RibbonReach(destination), 1.0f);
}

TEST_F(Trails, TeleportWithoutClearingDrawsAStreak) {
    // The contrast case: the ribbon joins the old path to the new place.
    runner->SetPosition({50.0f, 0.0f, 50.0f});
    app.Step(1);
    // The old points stay near the x axis, more than 60 units from the new place.
    EXPECT_GT(RibbonReach({50.0f, 0.0f, 50.0f}), 40.0f);
}

TEST_F(Trails, PointsFadeAfterTheTrailTime) {
    app.Step(70);
    // After 70 frames, about 1.17 s, the old path has expired and one point remains at the object.
    // A single point spans no ribbon, so the reach below is 0.
    ASSERT_EQ(trail->Points().size(), 1u);
    EXPECT_EQ(trail->Points().front().position, runner->Position());
    EXPECT_EQ(RibbonReach(runner->Position()), 0.0f);
}

}  // namespace
