#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFrontEnd.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

// The renderer's CPU decisions, checked without a GL context: what is culled, the batches
// and their order, the sky's cells, where labels go, and the frame's particles.

namespace {

using engine::CameraPass;
using engine::DrawList;
using engine::MeshBatch;

// Measured in screen units of -1..1, so a kept label lies between -0.96 and 0.96 and is at most
// 1.92 wide. It has to agree with the margin KeepLabelOnScreen applies, because the label test
// expects a moved edge to land on it within 1e-4.
constexpr float kMargin = 0.04f;  // how far kept labels stay in from the screen's sides
// Square, so the view opens equally far sideways and upwards; the scene size expectations of 100
// and 50 also come from it.
const glm::vec2 kScreen(100.0f, 100.0f);

// Hands out a GPU record per mesh and notes every mesh asked for; refuses the meshes listed.
class RecordingUploader final : public engine::MeshUploader {
public:
    // The id is noted before the refusal check, so a refused mesh still counts as asked for. A
    // null result is how a refusal reaches the front end.
    const engine::UploadedMesh* Upload(const engine::Mesh& mesh) override {
        uploaded.insert(mesh.Id());
        if (refused.contains(mesh.Id())) {
            return nullptr;
        }
        // A std::map does not move its elements when others are added, so the returned address
        // stays valid while more meshes are uploaded in the same frame.
        engine::UploadedMesh& gpu = meshes[mesh.Id()];
        gpu.vertexArray = static_cast<unsigned>(mesh.Id());
        return &gpu;
    }

    std::set<std::uint64_t> uploaded;
    std::set<std::uint64_t> refused;
    // Owns the records that batches point to, so the uploader has to outlive any use of a draw
    // list built with it.
    std::map<std::uint64_t, engine::UploadedMesh> meshes;
};

// A world with one camera at the origin looking along +z (square screen, 60 degrees).
class FrontEnd : public ::testing::Test {
protected:
    engine::World& World() { return app.GetWorld(); }

    // Returns the new renderer so that a test can chain one more setting, such as opacity or a
    // hook, onto the call.
    engine::MeshRenderer& Shape(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, glm::vec3 at) {
        engine::SceneObject& object = World().CreateObject(name);
        object.SetPosition(at);
        return object.AddBehaviour<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }

    // The reference comes straight from the front end. Tests finish reading one result before they
    // build again, and should keep doing so.
    const DrawList& Build(float sceneScale = 1.0f) {
        engine::FrameSettings settings;
        settings.sceneScale = sceneScale;
        return frontEnd.Build(World(), settings, kScreen, uploader);
    }

    engine::App app;
    // This initialiser already calls into the app, and members are initialised in declaration
    // order, so the app has to stay declared above it.
    engine::Camera& camera = World().CreateObject("Camera").AddBehaviour<engine::Camera>();
    engine::RenderFrontEnd frontEnd;
    RecordingUploader uploader;
};

// glm stores matrices by column, and the fourth column of a model matrix holds the translation.
glm::vec3 Translation(const engine::MeshInstance& instance) {
    return glm::vec3(instance.model[3]);
}

// --- culling ------------------------------------------------------------------------------

TEST(Frustum, KeepsEverySphereThatReachesIntoTheView) {
    // Near 0.3, far 1000, 60 degrees: at distance 10 the view is 5.77 to each side.
    engine::World world;
    engine::Camera& camera = world.CreateObject("Camera").AddBehaviour<engine::Camera>();
    // The planes come from the same matrix that would be used for drawing, so the cases below also
    // depend on the camera's default lens.
    const engine::Frustum frustum(camera.ViewProjection(kScreen));
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        bool visible;
    };
    // The side planes are slanted, so what counts is the distance at right angles to them. At x 7,
    // z 10 it is 7 * cos(30) - 10 * sin(30) = 1.06, just more than the radius of 1, so the sphere
    // is out; at x 6 it is 0.20, so it reaches in. Along the axis the sums are plain: 0.1 + 0.1
    // stays short of the near plane at 0.3, and 1000.5 - 1 comes back inside the far plane at
    // 1000.
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 10.0f}, 0.5f, true},
        {"behind the eye", {0.0f, 0.0f, -10.0f}, 0.5f, false},
        {"round the eye, reaching past the near plane", {0.0f, 0.0f, 0.0f}, 0.5f, true},
        {"between the eye and the near plane", {0.0f, 0.0f, 0.1f}, 0.1f, false},
        {"past the far plane", {0.0f, 0.0f, 1002.0f}, 1.0f, false},
        {"past the far plane, reaching back in", {0.0f, 0.0f, 1000.5f}, 1.0f, true},
        {"off the right side", {7.0f, 0.0f, 10.0f}, 1.0f, false},
        {"off the right side, reaching in", {6.0f, 0.0f, 10.0f}, 1.0f, true},
        {"off the left side", {-7.0f, 0.0f, 10.0f}, 1.0f, false},
        {"above the top", {0.0f, 7.0f, 10.0f}, 1.0f, false},
        {"below the bottom, reaching in", {0.0f, -6.0f, 10.0f}, 1.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.SphereVisible(c.center, c.radius), c.visible) << c.what;
    }
}

// Each of the four renderers meets a different fate: drawn, culled, refused by the uploader, or
// switched off. The last three must leave no trace in the pass, neither a batch nor an instance.
TEST_F(FrontEnd, OnlyWhatTheCameraSeesRunsItsHookIsUploadedAndDrawn) {
    const auto material = std::make_shared<engine::Material>("Plain");
    const auto seenMesh = engine::Primitives::Cube();
    const auto hiddenMesh = engine::Primitives::Sphere();
    const auto refusedMesh = engine::Primitives::Cylinder();
    int seenHooks = 0;
    int hiddenHooks = 0;
    Shape("Seen", seenMesh, material, {0.0f, 0.0f, 10.0f}).SetBeforeDraw([&] { ++seenHooks; });
    Shape("Behind", hiddenMesh, material, {0.0f, 0.0f, -10.0f}).SetBeforeDraw([&] {
        ++hiddenHooks;
    });
    // Well inside the view, so the uploader's refusal is the one thing that keeps it out.
    Shape("Refused", refusedMesh, material, {1.0f, 0.0f, 10.0f});
    // Shares its mesh with the seen cube, so the set of uploads cannot tell whether it was
    // skipped; the batch and instance counts do.
    Shape("Hidden", seenMesh, material, {2.0f, 0.0f, 10.0f}).SetVisible(false);
    uploader.refused.insert(refusedMesh->Id());

    const DrawList& list = Build();
    ASSERT_EQ(list.Passes().size(), 1u);
    const CameraPass& pass = list.Passes()[0];
    EXPECT_EQ(seenHooks, 1);
    EXPECT_EQ(hiddenHooks, 0);
    EXPECT_TRUE(uploader.uploaded.contains(seenMesh->Id()));
    EXPECT_FALSE(uploader.uploaded.contains(hiddenMesh->Id()));
    ASSERT_EQ(pass.opaque.size(), 1u) << "the refused mesh and the invisible renderer are left";
    // Compares addresses: the batch must carry the very record the uploader handed out.
    EXPECT_EQ(pass.opaque[0].mesh, &uploader.meshes.at(seenMesh->Id()));
    ASSERT_EQ(pass.instances.size(), 1u);
    EXPECT_EQ(Translation(pass.instances[0]), glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_TRUE(pass.transparent.empty());
}

TEST_F(FrontEnd, ABeforeDrawHookThatRebuildsTheMeshIsDrawnAsRebuilt) {
    const auto mesh = engine::Primitives::Cube();
    engine::MeshRenderer& renderer =
        Shape("Shrinking", mesh, std::make_shared<engine::Material>(), {0.0f, 0.0f, 10.0f});
    // The hook leaves the cube with a single triangle, so an index count of 3 proves that the
    // count was read after the hook ran. The lambda holds the mesh by reference, which works
    // because the build happens inside this scope.
    renderer.SetBeforeDraw([&mesh] { mesh->SetTriangles({0, 1, 2}); });
    const DrawList& list = Build();
    ASSERT_EQ(list.Passes()[0].opaque.size(), 1u);
    EXPECT_EQ(list.Passes()[0].opaque[0].indexCount, 3);
}

// --- batches ------------------------------------------------------------------------------

// A ground the camera stands over is nearer by its centre than what stands on it, yet hidden
// by it in part: it goes after the other opaque batches, which stay near first.
TEST_F(FrontEnd, ASurfaceBiggerThanItsDistanceGoesLastAmongOpaqueBatches) {
    const auto cube = engine::Primitives::Cube();
    const auto sphere = engine::Primitives::Sphere();
    const auto plain = std::make_shared<engine::Material>("Plain");
    // The centre is only sqrt(2 * 2 + 4 * 4) = 4.47 away, nearer than anything else here, while
    // the scale is 60. Sorting by distance alone would put it first.
    Shape("Ground", engine::Primitives::Plane(), plain, {0.0f, -2.0f, 4.0f})
        .Object()
        .SetLocalScale(60.0f);
    Shape("FarCube", cube, plain, {0.0f, 0.0f, 20.0f});
    Shape("NearSphere", sphere, plain, {0.0f, 0.0f, 8.0f});
    // Big, but farther than it is big: in distance order.
    Shape("Boulder", engine::Primitives::Cylinder(), plain, {0.0f, 0.0f, 30.0f})
        .Object()
        .SetLocalScale(10.0f);

    const DrawList& list = Build();
    const CameraPass& pass = list.Passes()[0];
    // All four share one material but have different meshes, so each becomes a batch of its own
    // with one instance.
    ASSERT_EQ(pass.opaque.size(), 4u);
    // Finds the position of a batch through its first instance, which is enough here because each
    // batch has just one.
    const auto at = [&pass](std::size_t i) {
        return Translation(pass.instances[pass.opaque[i].firstInstance]);
    };
    EXPECT_EQ(at(0), glm::vec3(0.0f, 0.0f, 8.0f));
    EXPECT_EQ(at(1), glm::vec3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(at(2), glm::vec3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(at(3), glm::vec3(0.0f, -2.0f, 4.0f)) << "the ground last";
}

TEST_F(FrontEnd, OpaqueBatchesGoNearFirstAndTransparentDrawsFarToNearAfterThem) {
    const auto cube = engine::Primitives::Cube();
    const auto sphere = engine::Primitives::Sphere();
    const auto plain = std::make_shared<engine::Material>("Plain");
    const auto red = std::make_shared<engine::Material>("Red", engine::Color::Red());
    const auto checker = std::make_shared<engine::Material>("Checker");
    checker->SetMainTexture(engine::TextureKind::Checker);
    const auto glass =
        std::make_shared<engine::Material>("Glass", engine::Color{1.0f, 1.0f, 1.0f, 0.5f});

    // Created out of depth order on purpose, so the expected order cannot come from creation
    // order.
    Shape("FarCube", cube, plain, {0.0f, 0.0f, 20.0f});
    Shape("NearSphere", sphere, plain, {0.0f, 0.0f, 5.0f});
    // Colour travels per instance: the red cube joins the plain ones' batch.
    Shape("MidCube", cube, red, {1.0f, 0.0f, 10.0f});
    // Same mesh as the plain cubes, but another texture, which is enough to need a separate batch.
    Shape("CheckerCube", cube, checker, {-1.0f, 0.0f, 15.0f});
    // The material is opaque; the renderer's opacity of 0.25 alone moves this cube to the
    // transparent draws.
    Shape("FadedCube", cube, plain, {0.0f, 1.0f, 6.0f}).SetOpacity(0.25f);
    Shape("GlassCube", cube, glass, {0.0f, 1.0f, 12.0f});
    Shape("GlassSphere", sphere, glass, {0.0f, 1.0f, 9.0f});

    const DrawList& list = Build();
    ASSERT_EQ(list.Passes().size(), 1u);
    const CameraPass& pass = list.Passes()[0];
    ASSERT_EQ(pass.instances.size(), 7u);

    // Opaque: the sphere (5), the plain cubes (nearest 10), the checker cube (15).
    ASSERT_EQ(pass.opaque.size(), 3u);
    EXPECT_EQ(pass.opaque[0].meshId, sphere->Id());
    EXPECT_EQ(pass.opaque[1].meshId, cube->Id());
    EXPECT_EQ(pass.opaque[1].texture, engine::TextureKind::None);
    // The cubes at 10 and 20 share this batch, and its nearest member decides its place. That is
    // why it precedes the checker cube at 15 although one of its cubes lies farther away.
    EXPECT_EQ(pass.opaque[1].instanceCount, 2u);
    EXPECT_EQ(pass.opaque[2].texture, engine::TextureKind::Checker);
    // Running total of instances. It ends at 1 + 2 + 1 = 4, which is also the index where the
    // transparent instances must begin.
    std::size_t next = 0;
    for (const MeshBatch& batch : pass.opaque) {
        EXPECT_EQ(batch.firstInstance, next) << "batches cover the instances in order";
        next += batch.instanceCount;
    }
    const MeshBatch& cubes = pass.opaque[1];
    // A set, because the order of instances inside one opaque batch is left open.
    std::set<float> depths;
    for (std::size_t i = cubes.firstInstance; i < cubes.firstInstance + cubes.instanceCount; ++i) {
        depths.insert(Translation(pass.instances[i]).z);
        // The cube at depth 10 is the red one, so this checks that the shared batch kept each
        // instance's own colour.
        if (Translation(pass.instances[i]).z == 10.0f) {
            EXPECT_EQ(pass.instances[i].color, engine::Color::Red().ToVec4());
        }
    }
    EXPECT_EQ(depths, (std::set<float>{10.0f, 20.0f}));

    // Transparent, after every opaque instance, far to near even where that splits batches.
    ASSERT_EQ(pass.transparent.size(), 3u);
    const float expectedDepths[] = {12.0f, 9.0f, 6.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const MeshBatch& batch = pass.transparent[i];
        // The transparent instances sit at 4, 5 and 6, in drawing order.
        EXPECT_EQ(batch.firstInstance, next + i);
        // The cubes at 12 and 6 must not be merged, since the sphere at 9 has to be drawn between
        // them.
        ASSERT_EQ(batch.instanceCount, 1u);
        EXPECT_EQ(Translation(pass.instances[batch.firstInstance]).z, expectedDepths[i]);
    }
    EXPECT_EQ(pass.transparent[1].meshId, sphere->Id());
    // The renderer's opacity scales its instance's alpha, not its material.
    EXPECT_FLOAT_EQ(pass.instances[pass.transparent[2].firstInstance].color.a, 0.25f);
    EXPECT_FLOAT_EQ(plain->GetColor().a, 1.0f);
}

TEST_F(FrontEnd, CamerasPassInDepthOrderEachWithItsOwnClearAndView) {
    // The depths 5, -1 and 9 go to the cameras in creation order, so passes in depth order differ
    // from passes in creation order.
    camera.SetDepth(5);
    camera.SetClearMode(engine::CameraClear::SolidColor);
    camera.SetClearColor(engine::Color::Red());
    engine::SceneObject& overlayObject = World().CreateObject("Overlay");
    // From z -30, looking along +z, the cube at z -20 is 10 ahead. For the two cameras at the
    // origin it is behind.
    overlayObject.SetPosition({0.0f, 0.0f, -30.0f});
    engine::Camera& overlay = overlayObject.AddBehaviour<engine::Camera>();
    overlay.SetDepth(-1);
    overlay.SetSky(engine::Color::Green(), engine::Color::Blue());
    engine::SceneObject& topObject = World().CreateObject("Top");
    engine::Camera& top = topObject.AddBehaviour<engine::Camera>();
    top.SetDepth(9);
    top.SetClearMode(engine::CameraClear::DepthOnly);
    Shape("Cube", engine::Primitives::Cube(), std::make_shared<engine::Material>(),
          {0.0f, 0.0f, -20.0f});

    const DrawList& list = Build();
    ASSERT_EQ(list.Passes().size(), 3u);
    const CameraPass& first = list.Passes()[0];
    EXPECT_EQ(first.clear, engine::CameraClear::Sky);
    EXPECT_EQ(first.clearColor, engine::Color::Blue()) << "a sky clears to its bottom colour";
    EXPECT_FALSE(first.sky.empty());
    // Exact equality holds only if the pass takes its matrix from this camera for this same screen
    // size.
    EXPECT_EQ(first.viewProj, overlay.ViewProjection(kScreen));
    EXPECT_EQ(first.instances.size(), 1u) << "the cube is in front of this camera only";
    EXPECT_EQ(list.Passes()[1].clear, engine::CameraClear::SolidColor);
    EXPECT_EQ(list.Passes()[1].clearColor, engine::Color::Red());
    EXPECT_TRUE(list.Passes()[1].sky.empty());
    EXPECT_TRUE(list.Passes()[1].instances.empty());
    EXPECT_EQ(list.Passes()[2].clear, engine::CameraClear::DepthOnly);

    // A later frame with fewer cameras keeps nothing of the earlier one's passes.
    overlayObject.SetActive(false);
    // That leaves the camera at the origin, which sees no cube. Any instance or batch found below
    // would be left over from the first build.
    topObject.SetActive(false);
    const DrawList& second = Build();
    ASSERT_EQ(second.Passes().size(), 1u);
    EXPECT_TRUE(second.Passes()[0].instances.empty());
    EXPECT_TRUE(second.Passes()[0].opaque.empty());
}

TEST_F(FrontEnd, SceneScaleAndGradingAreDecidedForTheFrame) {
    engine::PostProcessProfile& profile =
        World().CreateObject("Look").AddBehaviour<engine::PostProcessProfile>();
    // Added but not changed yet, so the first build meets a profile whose adjustment is still
    // neutral.
    engine::ColorAdjustment& adjustment = profile.AddColorAdjustment();
    const DrawList& full = Build();
    EXPECT_FALSE(full.scaled);
    EXPECT_EQ(full.sceneWidth, 100);
    EXPECT_EQ(full.sceneHeight, 100);
    EXPECT_EQ(full.grade, nullptr) << "a neutral adjustment changes nothing";

    adjustment.SetSaturation(-100.0f);
    const DrawList& half = Build(0.5f);
    EXPECT_TRUE(half.scaled);
    // 100 * 0.5 in each direction; the screen itself stays at 100 by 100.
    EXPECT_EQ(half.sceneWidth, 50);
    EXPECT_EQ(half.sceneHeight, 50);
    // The list points at the profile's own adjustment rather than a copy, so it is usable only
    // while that profile exists.
    EXPECT_EQ(half.grade, &adjustment);

    // The profile is destroyed and the frame ended before the next build, which must then drop the
    // pointer to the adjustment instead of carrying it over.
    World().Destroy(profile.Object());
    World().EndOfFrame();
    EXPECT_EQ(Build().grade, nullptr);
}

TEST_F(FrontEnd, NoCameraMeansNoPasses) {
    World().Destroy(camera.Object());
    World().EndOfFrame();
    Shape("Cube", engine::Primitives::Cube(), std::make_shared<engine::Material>(),
          {0.0f, 0.0f, 10.0f});
    // The cube stands where the fixture's camera would have seen it. With no camera nothing is
    // visible, so its mesh is not even asked for.
    EXPECT_TRUE(Build().Passes().empty());
    EXPECT_TRUE(uploader.uploaded.empty());
}

TEST_F(FrontEnd, WorldParticlesGoToEveryCameraAndScreenParticlesToTheUi) {
    engine::ParticleEmitter& world =
        World().CreateObject("Sparks").AddBehaviour<engine::ParticleEmitter>();
    world.SetSpace(engine::ParticleSpace::World);
    world.Emit(3);
    engine::ParticleEmitter& screen =
        World().CreateObject("Confetti").AddBehaviour<engine::ParticleEmitter>();
    screen.SetSpace(engine::ParticleSpace::Screen);
    screen.Emit(2);
    // Has emitted nothing, so it must add no empty range to the list.
    World().CreateObject("Idle").AddBehaviour<engine::ParticleEmitter>();

    const DrawList& list = Build();
    ASSERT_EQ(list.particles.size(), 1u);
    EXPECT_EQ(list.particles[0].first, 0u);
    EXPECT_EQ(list.particles[0].count, 3u);
    EXPECT_EQ(list.particles[0].texture, world.Texture());
    // Three particles with two entries each give 6; the two screen particles are not counted here.
    EXPECT_EQ(list.particleData.size(), 6u) << "centre and size, then colour, per particle";
    EXPECT_EQ(list.screenParticles.size(), 2u);
}

// --- the sky ------------------------------------------------------------------------------

// The sky grid of a camera at the origin turned by `pitch` degrees about x (positive: down).
std::vector<engine::SpriteVertex> Sky(float pitch, const engine::Color& top,
                                      const engine::Color& bottom) {
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Camera");
    object.SetRotation(glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f)));
    const engine::Camera& camera = object.AddBehaviour<engine::Camera>();
    std::vector<engine::SpriteVertex> sky;
    // The grid is appended to an empty vector and returned by value, so the result does not depend
    // on the local world.
    engine::AppendSkyGrid(camera.ViewProjection(kScreen), top, bottom, sky);
    return sky;
}

// Two triangles of three corners for each cell, with no sharing of vertices.
constexpr int kCellVertices = 6;
constexpr int kAllCells = engine::kSkyColumns * engine::kSkyRows;

TEST(SkyGrid, CoversTheScreenAtTheFarPlaneInGridCells) {
    const engine::Color top{0.2f, 0.6f, 1.0f, 1.0f};
    const engine::Color bottom = engine::Color::White();
    const auto sky = Sky(-90.0f, top, bottom);  // looking straight up: every cell is sky
    ASSERT_EQ(sky.size(), static_cast<std::size_t>(kAllCells * kCellVertices));
    for (const engine::SpriteVertex& v : sky) {
        // 1 is the far end of GL's -1..1 depth range.
        EXPECT_EQ(v.z, 1.0f);
        EXPECT_EQ(v.a, 1.0f);
        // Maps -1..1 to 0..kSkyColumns, so a corner on the grid gives a whole number up to
        // rounding. The left edge gives 0 and the right edge kSkyColumns.
        const float column = (v.x + 1.0f) * 0.5f * engine::kSkyColumns;
        const float row = (v.y + 1.0f) * 0.5f * engine::kSkyRows;
        EXPECT_NEAR(column, std::round(column), 1e-4f) << "corners sit on the grid";
        EXPECT_NEAR(row, std::round(row), 1e-4f);
        EXPECT_NEAR(v.r, top.r, 1e-5f) << "overhead is all top colour";
        EXPECT_NEAR(v.b, top.b, 1e-5f);
    }
}

TEST(SkyGrid, LeavesTheCellsThatAreAllBottomColourToTheClear) {
    const engine::Color top{0.2f, 0.6f, 1.0f, 1.0f};
    const engine::Color bottom = engine::Color::White();
    // Looking straight down only the screen's top half leans toward the top colour.
    const auto down = Sky(90.0f, top, bottom);
    // Half the cells are exactly the rows above the middle only if kSkyRows is even, which puts a
    // grid line at y 0. Changing it to an odd number would break this expectation.
    EXPECT_EQ(down.size(), static_cast<std::size_t>(kAllCells / 2 * kCellVertices));
    for (const engine::SpriteVertex& v : down) {
        EXPECT_GE(v.y, 0.0f);
    }

    // Looking level: the bottom rows are below the horizon's blend, and the colour never
    // drops back toward the bottom going up the screen.
    const auto level = Sky(0.0f, top, bottom);
    EXPECT_GT(level.size(), down.size());
    EXPECT_LT(level.size(), static_cast<std::size_t>(kAllCells * kCellVertices));
    // Both maps iterate in key order, so each column is later walked from the bottom of the screen
    // to the top. Corners shared by neighbouring cells fall on the same key, and the last one
    // written stays.
    std::map<float, std::map<float, float>> redByColumnAndRow;
    for (const engine::SpriteVertex& v : level) {
        EXPECT_GT(v.y, -1.0f) << "the bottom row is ground colour";
        // Red runs from 1.0 at the bottom to 0.2 at the top, so going up it may fall or stay level
        // but not rise.
        EXPECT_GE(v.r, top.r - 1e-5f);
        EXPECT_LE(v.r, bottom.r + 1e-5f);
        redByColumnAndRow[v.x][v.y] = v.r;
    }
    for (const auto& [x, rows] : redByColumnAndRow) {
        // Above any value red can take, so the lowest corner of each column passes its first
        // comparison.
        float previous = 2.0f;
        for (const auto& [y, red] : rows) {
            EXPECT_LE(red, previous + 1e-6f) << "at x " << x << ", y " << y;
            previous = red;
        }
    }

    // A sky of one colour is still drawn where the blend reaches, all in that colour.
    for (const engine::SpriteVertex& v : Sky(0.0f, bottom, bottom)) {
        EXPECT_FLOAT_EQ(v.r, 1.0f);
        EXPECT_FLOAT_EQ(v.g, 1.0f);
        EXPECT_FLOAT_EQ(v.b, 1.0f);
    }
}

// --- labels kept on screen ----------------------------------------------------------------

// Two label units wide and half a unit high, centred on its origin.
engine::TextLayoutResult WideLabel() {
    // The two quads meet at x 0, so the full width shows only when all quads are measured; the
    // first one alone would give half of it.
    engine::TextLayoutResult layout;
    layout.quads.push_back({{-1.0f, -0.25f}, {0.0f, 0.25f}, {}, {}});
    layout.quads.push_back({{0.0f, -0.25f}, {1.0f, 0.25f}, {}, {}});
    return layout;
}

// The label's left and right edge on screen (-1..1), as a billboard drawn there shows them.
glm::vec2 ScreenEdges(const glm::mat4& viewProj, const glm::quat& rotation,
                      const glm::vec3& position, const glm::vec3& scale) {
    // Applies the billboard's rotation and scale as drawing would, then divides by w to reach
    // screen units.
    const auto x = [&](float labelX) {
        const glm::vec4 clip =
            viewProj *
            glm::vec4(position + rotation * glm::vec3(labelX * scale.x, 0.0f, 0.0f), 1.0f);
        return clip.x / clip.w;
    };
    // The ends -1 and 1 are those of WideLabel, so this helper fits that layout only.
    return {x(-1.0f), x(1.0f)};
}

TEST(KeepLabelOnScreen, MovesAndShrinksLabelsInsideTheEdgesAndLeavesTheRest) {
    enum class Expect { Unchanged, Inside };
    struct Case {
        const char* what;
        float yaw;        // the camera's turn about y, degrees
        glm::vec3 local;  // the label in the camera's frame: right, up, forward
        float scale;
        Expect expect;
    };
    // At 10 ahead the view reaches 5.77 to each side; the label is 2 * scale wide.
    const Case cases[] = {
        {"in the middle", 0.0f, {0.0f, 0.0f, 10.0f}, 1.0f, Expect::Unchanged},
        {"just inside the margin", 0.0f, {4.4f, 0.0f, 10.0f}, 1.0f, Expect::Unchanged},
        {"over the right edge", 0.0f, {5.5f, 0.0f, 10.0f}, 1.0f, Expect::Inside},
        {"over the left edge", 0.0f, {-5.5f, -2.0f, 10.0f}, 1.0f, Expect::Inside},
        {"over the right edge of a turned camera",
         90.0f,
         {5.5f, 0.0f, 10.0f},
         1.0f,
         Expect::Inside},
        {"wider than the screen", 0.0f, {1.0f, 0.0f, 10.0f}, 8.0f, Expect::Inside},
        {"all but a sliver off screen", 0.0f, {9.0f, 0.0f, 10.0f}, 1.0f, Expect::Unchanged},
        {"above the top", 0.0f, {5.5f, 7.0f, 10.0f}, 1.0f, Expect::Unchanged},
        {"behind the camera", 0.0f, {5.5f, 0.0f, -10.0f}, 1.0f, Expect::Unchanged},
    };
    // Traced at distance 10: the margin lies at 0.96 * 5.77 = 5.54. A label centred at 4.4 ends at
    // 5.4 and stays. One centred at 5.5 ends at 6.5, so it must slide back to about 4.54. At scale
    // 8 the label is 16 wide against about 11.08 available, so it has to shrink as well.
    for (const Case& c : cases) {
        engine::World world;
        engine::SceneObject& object = world.CreateObject("Camera");
        const glm::quat rotation = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        object.SetRotation(rotation);
        const glm::mat4 viewProj = object.AddBehaviour<engine::Camera>().ViewProjection(kScreen);
        // The camera stands at the origin, so rotating the local offset is all it takes to reach
        // world space.
        const glm::vec3 start = rotation * c.local;
        glm::vec3 position = start;
        glm::vec3 scale(c.scale);
        // Position and scale are changed in place, so the original values are kept in start and
        // c.scale for comparison.
        engine::KeepLabelOnScreen(viewProj, rotation, WideLabel(), position, scale);
        if (c.expect == Expect::Unchanged) {
            // Exact comparison on purpose: a label that needs no help must not pick up even a
            // rounding error.
            EXPECT_EQ(position, start) << c.what;
            EXPECT_EQ(scale, glm::vec3(c.scale)) << c.what;
            continue;
        }
        // In both results x is the left edge and y the right edge.
        const glm::vec2 before = ScreenEdges(viewProj, rotation, start, glm::vec3(c.scale));
        const glm::vec2 after = ScreenEdges(viewProj, rotation, position, scale);
        EXPECT_GE(after.x, -1.0f + kMargin - 1e-4f) << c.what;
        EXPECT_LE(after.y, 1.0f - kMargin + 1e-4f) << c.what;
        // One edge resting on the margin shows that the label moved by the smallest amount that
        // works; a label shrunk to fit rests on both.
        const bool touches = std::abs(after.x - (-1.0f + kMargin)) < 1e-4f ||
                             std::abs(after.y - (1.0f - kMargin)) < 1e-4f;
        EXPECT_TRUE(touches) << c.what << ": moved no further than needed";
        // A label that fits keeps its width, 2 / 5.77 = 0.35 at scale 1, and the wide one goes
        // from 2.77 down to 1.92.
        EXPECT_NEAR(after.y - after.x, std::min(before.y - before.x, 2.0f - 2.0f * kMargin), 1e-4f)
            << c.what << ": shrunk only to fit";
        // Only sideways on screen: the depth and the height stay.
        const glm::vec3 moved = glm::inverse(rotation) * position;
        EXPECT_NEAR(moved.y, c.local.y, 1e-4f) << c.what;
        EXPECT_NEAR(moved.z, c.local.z, 1e-4f) << c.what;
    }
}

TEST_F(FrontEnd, LabelBatchesKeepOneFontOrderInEveryPassAndFrame) {
    engine::SceneObject& boldObject = World().CreateObject("Bold");
    boldObject.SetPosition({0.0f, 0.0f, 10.0f});
    auto& bold = boldObject.AddBehaviour<engine::TextLabel3D>("Heavy");
    bold.SetBold(true);
    ASSERT_FALSE(bold.Layout().quads.empty());
    // Fonts are told apart by address here and in the passes, so the two labels must really use
    // different font objects, as asserted further down.
    const engine::Font* boldFont = bold.Layout().styles.front().font;
    ASSERT_NE(boldFont, nullptr);
    // This build is part of the setup: it makes the bold font the first one the front end meets,
    // which the order checked later depends on.
    ASSERT_EQ(Build().Passes()[0].labels.size(), 1u);

    // The regular label comes first in the list from now on, and a second camera joins.
    boldObject.SetActive(false);
    engine::SceneObject& plainObject = World().CreateObject("Plain");
    plainObject.SetPosition({0.0f, 2.0f, 10.0f});
    auto& plain = plainObject.AddBehaviour<engine::TextLabel3D>("Light");
    // Switched back on only after the regular label exists, which is what puts the bold one behind
    // it.
    boldObject.SetActive(true);
    World().CreateObject("Second").AddBehaviour<engine::Camera>().SetDepth(1);

    const DrawList& list = Build();
    ASSERT_EQ(list.Passes().size(), 2u);
    const engine::Font* plainFont = plain.Layout().styles.front().font;
    ASSERT_NE(plainFont, boldFont);
    for (const CameraPass& pass : list.Passes()) {
        ASSERT_EQ(pass.labels.size(), 2u);
        EXPECT_EQ(pass.labels[0].font, boldFont) << "the font used first draws first";
        EXPECT_EQ(pass.labels[1].font, plainFont);
        // Each glyph quad becomes two triangles, so six vertices.
        EXPECT_EQ(pass.labels[0].vertices.size(), bold.Layout().quads.size() * 6);
        EXPECT_EQ(pass.labels[1].vertices.size(), plain.Layout().quads.size() * 6);
        // Counts quads over both fonts, not vertices.
        EXPECT_EQ(pass.glyphs,
                  static_cast<int>(bold.Layout().quads.size() + plain.Layout().quads.size()));
    }
}

}  // namespace
