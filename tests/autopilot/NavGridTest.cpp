// The autopilot's way-finding on a small made-up floor: round a wall, never through it, past
// what moves, and nowhere when the target is walled in.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "autopilot/NavGrid.h"
#include "engine/base/Service.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace {

using autopilot::NavGrid;
using glm::vec3;

class NavGridTest : public ::testing::Test {
protected:
    NavGridTest() {
        // A floor 20 x 20 whose top is the ground (y = 0), and a wall across it from x = -3 to
        // 3 at z = 2, higher than a step.
        Box(vec3(0.0f, -0.5f, 0.0f), vec3(20.0f, 1.0f, 20.0f));
        Box(vec3(0.0f, 1.0f, 2.0f), vec3(6.0f, 2.0f, 0.4f));
        grid.Reset(engine::kAllLayers);
    }

    engine::SceneObject& Box(const vec3& centre, const vec3& size) {
        engine::SceneObject& box = world.CreateObject("Box");
        box.SetPosition(centre);
        box.AddBehaviour<engine::BoxCollider>(size);
        return box;
    }

    engine::World world;
    engine::PhysicsWorld physics;
    const engine::Service<engine::World>::Scope worldInstalled{world};
    const engine::Service<engine::PhysicsWorld>::Scope physicsInstalled{physics};
    NavGrid grid;
};

TEST_F(NavGridTest, GoesRoundAWallAndNeverThroughIt) {
    const vec3 from(0.0f, 0.0f, 0.0f);
    const vec3 to(0.0f, 0.0f, 4.0f);
    EXPECT_FALSE(grid.StraightWay(from, to));
    EXPECT_TRUE(grid.StraightWay(from, vec3(2.0f, 0.0f, 0.0f)));

    const std::vector<vec3> path = grid.FindPath(from, to, 0.3f);
    ASSERT_FALSE(path.empty());
    EXPECT_LT(glm::distance(path.back(), to), 0.3f);
    bool round = false;
    vec3 at = from;
    for (const vec3& point : path) {
        EXPECT_TRUE(grid.Walkable(point)) << point.x << ", " << point.z;
        // No step longer than a diagonal of two cells.
        EXPECT_LT(glm::distance(point, at), 2.0f * NavGrid::kCell * 1.5f)
            << "a jump from " << at.x << ", " << at.z;
        round = round || std::abs(point.x) > 3.0f;
        at = point;
    }
    EXPECT_TRUE(round) << "the path should go round the end of the wall";
}

TEST_F(NavGridTest, KeepsTheRunnersWidthFromWallsAndTheFloorsEdge) {
    // Right against the wall, and beyond the floor: no place for the runner.
    EXPECT_FALSE(grid.Walkable(vec3(0.0f, 0.0f, 1.6f)));
    EXPECT_FALSE(grid.Walkable(vec3(0.0f, 0.0f, 12.0f)));
    EXPECT_TRUE(grid.Walkable(vec3(0.0f, 0.0f, 0.8f)));
    // A place found blocked in play stays blocked.
    grid.Block(vec3(0.0f, 0.0f, 0.8f));
    EXPECT_FALSE(grid.Walkable(vec3(0.0f, 0.0f, 0.8f)));
}

TEST_F(NavGridTest, WhatMovesDoesNotBlockTheWay) {
    // A box carrying a body (a pet, a moving thing) stands in the way: the runner is not stopped
    // by it, so the way stays straight.
    Box(vec3(2.0f, 0.5f, -2.0f), vec3(1.0f)).AddBehaviour<engine::PhysicsBody>().SetKinematic(true);
    EXPECT_TRUE(grid.StraightWay(vec3(0.0f, 0.0f, -2.0f), vec3(4.0f, 0.0f, -2.0f)));
}

TEST_F(NavGridTest, FindsNoWayIntoAClosedPen) {
    // Four walls round (6, 0, -6).
    Box(vec3(6.0f, 1.0f, -4.5f), vec3(3.4f, 2.0f, 0.4f));
    Box(vec3(6.0f, 1.0f, -7.5f), vec3(3.4f, 2.0f, 0.4f));
    Box(vec3(4.5f, 1.0f, -6.0f), vec3(0.4f, 2.0f, 3.4f));
    Box(vec3(7.5f, 1.0f, -6.0f), vec3(0.4f, 2.0f, 3.4f));
    EXPECT_TRUE(grid.FindPath(vec3(0.0f), vec3(6.0f, 0.0f, -6.0f), 0.3f).empty());
    // The way out of the pen is as shut as the way in.
    EXPECT_TRUE(grid.FindPath(vec3(6.0f, 0.0f, -6.0f), vec3(0.0f), 0.3f).empty());
}

}  // namespace
