/*
 * Checks that BlockerScan, which keeps entries from one scan to the next, reports the same
 * renderers in the same order as a plain loop over BlockerScan::Blocks. The long test builds a
 * crowd of still, spinning, swinging and nested objects, alters it frame by frame, steps the app
 * and compares both lists. The short test covers leaving out the target and what hangs below it.
 * Each test uses one scan object throughout, since a stale entry can only show up on a later scan.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/camera/BlockerScan.h"
#include "engine/app/App.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

namespace {

using engine::MeshRenderer;
using engine::SceneObject;

// A crowd around the line from a camera behind and above a runner, moving in every way the
// scan keeps track of: what the scan finds must be, frame after frame, exactly what the plain
// test finds renderer by renderer.
class BlockerScanTest : public ::testing::Test {
protected:
    float Between(float lo, float hi) { return random.Range(lo, hi); }
    glm::vec3 Around() {
        return {Between(-5.0f, 5.0f), Between(0.0f, 7.0f), Between(-10.0f, 3.0f)};
    }
    // Somewhere within reach of the line from the camera's usual place to the runner's head.
    glm::vec3 NearTheLine() {
        // A factor of 0.5 gives the point (0, 4.8, -5), which is then shifted by up to 2 on each
        // axis; both ends of the line are left out.
        const glm::vec3 along = glm::mix(glm::vec3(0.0f, 8.0f, -10.0f), glm::vec3(0.0f, 1.6f, 0.0f),
                                         Between(0.1f, 0.9f));
        return along + glm::vec3(Between(-2.0f, 2.0f), Between(-2.0f, 2.0f), Between(-2.0f, 2.0f));
    }
    glm::quat Turned() {
        // The y part of the axis is fixed at 1, so its length is never zero and normalize cannot
        // divide by zero.
        return engine::AngleAxis(
            Between(0.0f, 360.0f),
            glm::normalize(glm::vec3(Between(-1.0f, 1.0f), 1.0f, Between(-1.0f, 1.0f))));
    }

    MeshRenderer& Renderer(SceneObject& object, std::shared_ptr<engine::Mesh> mesh) {
        return object.AddBehaviour<MeshRenderer>(std::move(mesh), material);
    }

    SceneObject& Box(SceneObject* parent = nullptr) {
        SceneObject& box = world.CreateObject("Box", parent);
        // The pose is local, so under a parent the box lands relative to it; callers that need a
        // certain place overwrite the position afterwards.
        box.SetLocalPosition(Around());
        box.SetLocalRotation(Turned());
        box.SetLocalScale({Between(0.1f, 3.0f), Between(0.1f, 3.0f), Between(0.1f, 3.0f)});
        Renderer(box, cube);
        return box;
    }

    // What the plain test finds, the target's subtree aside.
    std::vector<MeshRenderer*> Expected(const BlockerScan::Sight& sight) const {
        std::vector<MeshRenderer*> found;
        // This walks the same live list that the scan is given, so the order of the result can be
        // compared as well as its contents.
        for (MeshRenderer* renderer : world.Live<MeshRenderer>().Items()) {
            const SceneObject& object = renderer->Object();
            if (&object != &runner && !object.IsDescendantOf(runner) &&
                BlockerScan::Blocks(*renderer, sight)) {
                found.push_back(renderer);
            }
        }
        return found;
    }

    engine::App app;
    engine::World& world = app.GetWorld();
    // The fixed seed makes a failing frame repeatable. Every draw shifts the ones after it, so
    // adding or reordering a draw changes the whole crowd.
    engine::Random random{7};
    std::shared_ptr<engine::Mesh> cube = engine::Primitives::Cube(1.0f);
    std::shared_ptr<engine::Mesh> shell = engine::Primitives::Sphere(0.36f, 10, 7);
    std::shared_ptr<engine::Mesh> core = engine::Primitives::Sphere(0.17f, 8, 5);
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Look");
    SceneObject& runner = world.CreateObject("Runner");
};

TEST_F(BlockerScanTest, FindsExactlyWhatThePlainTestFindsWhateverMoves) {
    Renderer(world.CreateObject("Body", &runner), cube).Object().SetLocalScale({0.8f, 2.0f, 0.8f});
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        boxes.push_back(&Box());
    }
    // Orbs: a still holder, a shell that spins and bobs in it, a core inside the shell.
    std::vector<SceneObject*> holders;
    std::vector<SceneObject*> shells;
    for (int i = 0; i < 30; ++i) {
        SceneObject& holder = world.CreateObject("Orb");
        // Even orbs start near the line and odd ones anywhere; every fifth is larger, so orbs 0,
        // 10 and 20 are both near and large.
        holder.SetPosition(i % 2 == 0 ? NearTheLine() : Around());
        holder.SetLocalScale(i % 5 == 0 ? 1.6f : 1.0f);
        SceneObject& look = world.CreateObject("Shell", &holder);
        Renderer(look, shell);
        Renderer(world.CreateObject("Core", &look), core);
        holders.push_back(&holder);
        shells.push_back(&look);
    }
    // Unevenly scaled, turned parents with turning, scaled children, each holding a box of its
    // own; a group that moves every frame; one that moves now and then.
    std::vector<SceneObject*> turning;
    for (int i = 0; i < 20; ++i) {
        SceneObject& parent = world.CreateObject("Stretched");
        parent.SetPosition(NearTheLine());
        parent.SetLocalRotation(Turned());
        // Uneven scale above a turned child skews the child in a matrix hierarchy, so bounds
        // worked out from a single rotation and scale would not fit it.
        parent.SetLocalScale({2.0f, 0.5f, 1.3f});
        SceneObject& child = Box(&parent);
        // One draw fills all three components, so the child lies on the diagonal between (-1, -1,
        // -1) and (1, 1, 1).
        child.SetLocalPosition(glm::vec3(Between(-1.0f, 1.0f)));
        SceneObject& held = Box(&child);
        held.SetLocalPosition(glm::vec3(Between(-1.0f, 1.0f)));
        held.SetLocalScale(0.3f);
        turning.push_back(&child);
    }
    // Boxes that swing round still holders, a good step each frame.
    std::vector<SceneObject*> swinging;
    for (int i = 0; i < 10; ++i) {
        SceneObject& holder = world.CreateObject("Pivot");
        holder.SetPosition(NearTheLine());
        swinging.push_back(&Box(&holder));
    }
    SceneObject& drifting = world.CreateObject("Drifting");
    SceneObject& jumping = world.CreateObject("Jumping");
    for (int i = 0; i < 5; ++i) {
        Box(&drifting);
        Box(&jumping);
    }
    MeshRenderer& swapped = Renderer(world.CreateObject("Swapped"), core);
    swapped.Object().SetPosition({0.0f, 4.0f, -5.0f});
    auto growing = engine::Primitives::Cube(0.2f);
    Renderer(world.CreateObject("Growing"), growing).Object().SetPosition({0.5f, 3.0f, -4.0f});
    // A copy of the first vertices, so each change of size starts from the small cube and the
    // factors do not multiply up.
    const std::vector<glm::vec3> smallCube = growing->Vertices();

    BlockerScan scan;
    std::vector<MeshRenderer*> blocking;
    int framesWithBlockers = 0;
    int framesWithMovingBlockers = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        runner.SetPosition({std::sin(t) * 2.0f, 0.0f, std::cos(t * 0.7f)});
        for (std::size_t i = 0; i < shells.size(); ++i) {
            shells[i]->SetLocalRotation(
                engine::AngleAxis(90.0f * t + static_cast<float>(i), glm::vec3(0.0f, 1.0f, 0.0f)));
            shells[i]->SetLocalPosition({0.0f, 0.12f * std::sin(t * 3.0f), 0.0f});
        }
        for (SceneObject* child : turning) {
            child->SetLocalRotation(child->LocalRotation() * engine::AngleAxis(7.0f, {1, 0, 0}));
        }
        for (std::size_t i = 0; i < swinging.size(); ++i) {
            // With t growing by 1/60 a frame, the angle grows by a third of a radian, which moves
            // a box about half a unit on its circle of radius 1.5.
            const float a = t * 20.0f + static_cast<float>(i);
            swinging[i]->SetLocalPosition({std::sin(a) * 1.5f, 0.0f, std::cos(a) * 1.5f});
        }
        drifting.SetPosition({std::sin(t * 2.0f) * 3.0f, 1.0f, -4.0f});
        if (frame % 20 == 0) {
            jumping.SetPosition(Around());
        }
        if (frame % 15 == 0) {
            // Frame 0 already swaps to the cube, frame 15 goes back to the core, and so on; the
            // renderer and its transform stay the same throughout.
            swapped.SetMesh(swapped.GetMesh() == core ? cube : core);
        }
        if (frame % 40 == 20) {
            std::vector<glm::vec3> vertices = smallCube;
            // Frames 20, 100 and 180 grow the mesh twelvefold, while 60, 140 and 220 bring it
            // back. The mesh pointer and the transform do not change, so only the new vertices
            // tell that the bounds did.
            const float grow = frame % 80 == 20 ? 12.0f : 1.0f;
            for (glm::vec3& v : vertices) {
                v *= grow;
            }
            growing->SetVertices(vertices);
        }
        if (frame % 7 == 0) {
            MeshRenderer* r =
                boxes[static_cast<std::size_t>(random.Range(40))]->GetBehaviour<MeshRenderer>();
            r->SetVisible(!r->Visible());
        }
        if (frame % 25 == 0) {
            // One goes, another comes: the list shifts under the kept entries.
            const std::size_t i = static_cast<std::size_t>(random.Range(40));
            world.Destroy(*boxes[i]);
            // The slot is refilled at once, so later frames that toggle a box's visibility never
            // follow a pointer to a destroyed object.
            boxes[i] = &Box();
        }
        if (frame % 30 == 10) {
            SceneObject* look = shells[static_cast<std::size_t>(random.Range(30))];
            // Holders are drawn freely, so one may end up with several shells and another with
            // none.
            look->SetParent(holders[static_cast<std::size_t>(random.Range(30))], false);
        }
        if (frame % 10 == 9) {
            // A still holder jumps, and stands still again from the next frame.
            holders[static_cast<std::size_t>(random.Range(30))]->SetPosition(NearTheLine());
        }
        app.Step(1);

        // On every ninetieth frame the camera leaps 2 radians round the runner and is back on the
        // next, so the line makes a sudden cut as well as its slow turn.
        const float around = t * 0.9f + (frame % 90 == 0 ? 2.0f : 0.0f);
        const glm::vec3 feet = runner.Position();
        const BlockerScan::Sight sight{
            feet + glm::vec3(std::sin(around) * 6.0f, 8.0f, -std::cos(around) * 10.0f),
            feet + glm::vec3(0.0f, 0.6f, 0.0f), feet + glm::vec3(0.0f, 1.6f, 0.0f)};
        scan.Scan(world.Live<MeshRenderer>().Items(), sight, &runner, blocking);
        const std::vector<MeshRenderer*> expected = Expected(sight);
        // Stops at the first mismatch, because a wrong kept entry would tend to fail the following
        // frames too and bury the frame where it began.
        ASSERT_EQ(blocking, expected) << "frame " << frame;
        framesWithBlockers += expected.empty() ? 0 : 1;
        // The bool from any_of adds 0 or 1, so this counts frames and not blockers.
        framesWithMovingBlockers +=
            std::any_of(expected.begin(), expected.end(), [](const MeshRenderer* r) {
                return r->Object().Name() == "Shell" || r->Object().Parent() != nullptr;
            });
    }
    // Two empty lists are equal as well, so these counts make sure the comparison had real
    // blockers to work on in more than half of the 400 frames.
    EXPECT_GT(framesWithBlockers, 200);
    EXPECT_GT(framesWithMovingBlockers, 50);
}

TEST_F(BlockerScanTest, LeavesOutTheTargetAndItsSubtree) {
    runner.SetPosition({0.0f, 2.0f, -5.0f});
    SceneObject& arm = world.CreateObject("Arm", &runner);
    Renderer(runner, cube).Object().SetLocalScale(3.0f);
    Renderer(arm, cube);
    SceneObject& wall = world.CreateObject("Wall");
    // The wall shares the runner's place, mesh and scale, so only the rule about the target can
    // tell the two apart.
    wall.SetPosition({0.0f, 2.0f, -5.0f});
    wall.SetLocalScale(3.0f);
    MeshRenderer& inTheWay = Renderer(wall, cube);
    const BlockerScan::Sight sight{{0.0f, 8.0f, -10.0f}, {0.0f, 0.6f, 0.0f}, {0.0f, 1.6f, 0.0f}};
    BlockerScan scan;
    std::vector<MeshRenderer*> blocking;
    // Nothing moves between these scans, so the second and third must give the same answer from
    // entries that are already kept.
    for (int frame = 0; frame < 3; ++frame) {
        scan.Scan(world.Live<MeshRenderer>().Items(), sight, &runner, blocking);
        EXPECT_EQ(blocking, std::vector<MeshRenderer*>{&inTheWay});
    }
    // The same scan object now gets no target, so the earlier leaving out must not stick: runner,
    // arm and wall all count.
    scan.Scan(world.Live<MeshRenderer>().Items(), sight, nullptr, blocking);
    EXPECT_EQ(blocking.size(), 3u) << "without a target, nothing is left out";
}

}  // namespace
