/*
 * Tests two scene props in small worlds of their own: a trigger zone that swaps a renderer's
 * material while player bodies are inside, and a water surface animated from a list of layers. The
 * zone tests teleport bodies in and out and let physics run after each move. The water tests build
 * the grid first and then imitate drawing by hand, because the surface advances only when its
 * renderer is about to be drawn.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ChangeMaterialOnPlayerEnter.h"
#include "gameplay/Waves.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::SceneObject;

const glm::vec3 kZone(0.0f, 0.0f, 0.0f);
// The zone reaches 2 units from its centre and a body has a radius of 0.5, so 20 units away is
// clear of it.
const glm::vec3 kOutside(20.0f, 0.0f, 0.0f);

class MaterialZoneTest : public ::testing::Test {
protected:
    MaterialZoneTest() {
        SceneObject& zone = world.CreateObject("Zone");
        zone.AddBehaviour<engine::BoxCollider>(glm::vec3(4.0f)).SetTrigger(true);
        SceneObject& floorMesh = world.CreateObject("Floor");
        renderer = &floorMesh.AddBehaviour<engine::MeshRenderer>();
        renderer->SetMaterials({normal});
        changer = &zone.AddBehaviour<ChangeMaterialOnPlayerEnter>();
        // Pairs the renderer with the material to restore and the one to show while the zone is
        // occupied.
        changer->renderers.push_back(ChangeShaderData{renderer, normal, lit});
    }

    // Bodies start outside, so a later move into the zone is a real entry and not an overlap
    // present from the start.
    SceneObject& Body(const std::string& name, const std::string& tag) {
        SceneObject& object = world.CreateObject(name);
        object.SetTag(tag);
        object.SetPosition(kOutside);
        auto& body = object.AddBehaviour<engine::PhysicsBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.AddBehaviour<engine::SphereCollider>(0.5f);
        return object;
    }

    void Move(SceneObject& object, const glm::vec3& place) {
        object.SetPosition(place);
        app.Step(2);
    }

    // Compares pointers, so the renderer must hold this very material and not one that merely
    // looks alike.
    bool Changed() const { return renderer->SharedMaterial(0) == lit; }

    // Members are built in this order before the constructor body runs: the world reference needs
    // the app, and the body needs both materials.
    engine::App app;
    engine::World& world = app.GetWorld();
    std::shared_ptr<engine::Material> normal = std::make_shared<engine::Material>("Normal");
    std::shared_ptr<engine::Material> lit = std::make_shared<engine::Material>("Lit");
    engine::MeshRenderer* renderer = nullptr;
    ChangeMaterialOnPlayerEnter* changer = nullptr;
};

TEST_F(MaterialZoneTest, KeepsTheChangedMaterialsUntilTheLastPlayerBodyLeaves) {
    SceneObject& first = Body("Player A", "Player");
    SceneObject& second = Body("Player B", "Player");
    app.Step(2);
    EXPECT_FALSE(Changed());

    Move(first, kZone);
    EXPECT_TRUE(Changed());
    Move(second, kZone);
    // The counter holds the number of player bodies inside. It goes 1, 2, 1, 0 in this test, and
    // the normal material returns only at 0.
    EXPECT_EQ(changer->counter, 2);
    Move(first, kOutside);
    EXPECT_TRUE(Changed()) << "one player body is still inside";
    Move(second, kOutside);
    EXPECT_FALSE(Changed());
    EXPECT_EQ(changer->counter, 0);
}

// Each object lacks one requirement: the pet has a body but the wrong tag, the loose one has the
// tag but no body.
TEST_F(MaterialZoneTest, BodiesWithoutThePlayerTagAndBodilessCollidersAreIgnored) {
    SceneObject& pet = Body("Pet", "Untagged");
    SceneObject& loose = world.CreateObject("Loose");
    loose.SetTag("Player");
    loose.SetPosition(kOutside);
    loose.AddBehaviour<engine::SphereCollider>(0.5f);
    app.Step(2);
    Move(pet, kZone);
    Move(loose, kZone);
    EXPECT_EQ(changer->counter, 0);
    EXPECT_FALSE(Changed());
}

class WavesTest : public ::testing::Test {
protected:
    WavesTest() {
        SceneObject& water = world.CreateObject("Water");
        holder = &water.AddBehaviour<engine::MeshRenderer>();
        waves = &water.AddBehaviour<Waves>();
        waves->meshFilter = holder;
    }

    // Steps n frames, each drawn as a camera that sees the water would (headless nothing is
    // drawn).
    void StepSeen(int frames) {
        for (int i = 0; i < frames; ++i) {
            app.Step(1);
            // Passes the current frame number after the step, so each round counts as a newly
            // drawn frame.
            holder->RunBeforeDraw(app.FrameCount());
        }
    }

    engine::App app;
    engine::World& world = app.GetWorld();
    engine::MeshRenderer* holder = nullptr;
    Waves* waves = nullptr;
};

TEST_F(WavesTest, CreateBuildsAnUpwardFacingGridOfTheGivenSize) {
    waves->Create();
    ASSERT_TRUE(holder->HasMesh());
    const engine::Mesh& mesh = *holder->GetMesh();
    EXPECT_EQ(mesh.Name(), "Water");
    // Ten cells a side need 11 x 11 = 121 vertices, and 100 cells of two triangles give 600
    // indices.
    EXPECT_EQ(mesh.VertexCount(), 121);
    EXPECT_EQ(mesh.Triangles().size(), 600u);
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(waves->Index(10, 10), 120);
    // Fractions are cut off and the second coordinate picks the row: 1 x 11 + 3 = 14.
    EXPECT_EQ(waves->Index(3.9f, 1.2f), 14);
    // The built grid has a spacing of 2, so its far corner is at 20. Once animated, the spacing is
    // 1, as the next test shows.
    EXPECT_EQ(mesh.Vertices()[static_cast<std::size_t>(waves->Index(10, 10))],
              glm::vec3(20.0f, 0.0f, 20.0f));
    EXPECT_EQ(mesh.Uv()[static_cast<std::size_t>(waves->Index(10, 5))], glm::vec2(1.0f, 0.5f));
    for (const glm::vec3& normal : mesh.Normals()) {
        EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
    }
}

TEST_F(WavesTest, WithoutLayersOrWithSilentLayersTheAnimatedSurfaceIsFlatWithUnitSpacing) {
    waves->Create();
    // The second list has layers that would move, but their height of 0 must silence them.
    for (const std::vector<Octave>& octaves :
         {std::vector<Octave>{},
          std::vector<Octave>{Octave{{1.0f, 2.0f}, {3.0f, 3.0f}, 0.0f, false},
                              Octave{{1.0f, 0.0f}, {2.0f, 1.0f}, 0.0f, true}}}) {
        waves->octaves = octaves;
        StepSeen(3);
        const engine::Mesh& mesh = *holder->GetMesh();
        EXPECT_EQ(mesh.Vertices()[static_cast<std::size_t>(waves->Index(7, 3))],
                  glm::vec3(7.0f, 0.0f, 3.0f));
        for (const glm::vec3& v : mesh.Vertices()) {
            EXPECT_EQ(v.y, 0.0f);
        }
    }
}

TEST_F(WavesTest, LayersMoveTheSurfaceOverTimeWithinTheirHeights) {
    waves->Create();
    waves->octaves = {Octave{{0.8f, 0.3f}, {4.0f, 4.0f}, 0.5f, false},
                      Octave{{0.6f, 0.8f}, {2.0f, 2.0f}, 0.2f, true}};
    StepSeen(2);
    // A copy, because later drawn frames change the mesh's vertices.
    const std::vector<glm::vec3> before = holder->GetMesh()->Vertices();
    // Unseen, the surface stays where it was drawn last.
    app.Step(30);
    EXPECT_EQ(holder->GetMesh()->Vertices(), before);
    StepSeen(1);
    const std::vector<glm::vec3>& after = holder->GetMesh()->Vertices();
    std::set<float> heights;
    bool moved = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The bound adds half of the first layer's 0.5 to the full 0.2 of the second, 0.45 in all,
        // plus a little for rounding.
        EXPECT_LE(std::abs(after[i].y), 0.5f * 0.5f + 0.2f + 1e-4f);
        heights.insert(after[i].y);
        moved = moved || after[i].y != before[i].y;
    }
    EXPECT_TRUE(moved);
    // Many different heights show a rippled surface and not a flat sheet moving up and down.
    EXPECT_GT(heights.size(), 10u);
}

TEST_F(WavesTest, AMeshThatIsNotTheGridIsLeftAlone) {
    const QuietLog quiet;
    waves->Create();
    auto odd = std::make_shared<engine::Mesh>("Odd");
    // Two vertices cannot take the grid's 121 positions, so the animation has to notice the
    // mismatch and write nothing.
    odd->SetVertices({glm::vec3(1.0f), glm::vec3(2.0f)});
    holder->SetMesh(odd);
    waves->octaves = {Octave{{1.0f, 1.0f}, {1.0f, 1.0f}, 1.0f, false}};
    StepSeen(3);
    EXPECT_EQ(odd->Vertices()[1], glm::vec3(2.0f));
}

}  // namespace
