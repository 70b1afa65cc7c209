/*
 * Checks mesh data: index layout, winding, recalculated normals, sub-mesh ranges, the built-in
 * shapes and cloning. FaceNormal and Centroid derive the geometry of one triangle straight from
 * the vertex and index lists, so winding is judged independently of the normals stored in the
 * mesh. The shape tests run one body over a table of builders, where each entry also supplies a
 * point that its faces should look away from. Small hand-made meshes cover shared vertices, bad
 * indices and sub-mesh bookkeeping.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace {

using engine::Mesh;
using engine::Primitives;

// The cross product is left unnormalised because callers use only its sign. For corners (0,0,0),
// (0,0,1), (1,0,0) it gives (0,1,0), so this corner order faces up; swapping two corners would
// flip it. Indices are not range checked, so the mesh must be valid.
glm::vec3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    const glm::vec3 a = v[static_cast<std::size_t>(t[triangle * 3])];
    const glm::vec3 b = v[static_cast<std::size_t>(t[triangle * 3 + 1])];
    const glm::vec3 c = v[static_cast<std::size_t>(t[triangle * 3 + 2])];
    return glm::cross(b - a, c - a);
}

// Averages the three corners, which gives a point inside the triangle from which an outward
// direction can be measured.
glm::vec3 Centroid(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    glm::vec3 sum(0.0f);
    for (std::size_t k = 0; k < 3; ++k) {
        sum += v[static_cast<std::size_t>(t[triangle * 3 + k])];
    }
    return sum / 3.0f;
}

TEST(MeshGrid, TenByTenHasTheDocumentedLayoutAndFacesUp) {
    // Ten cells a side need 11 by 11 = 121 vertices, and 100 cells of two triangles need 600
    // indices.
    const auto grid = Primitives::Grid(10);
    EXPECT_EQ(grid->VertexCount(), 121);
    ASSERT_EQ(grid->Triangles().size(), 600u);
    // Cell b = z * 11 + x gets (b, b + 11, b + 1) and (b + 1, b + 11, b + 12).
    const int b = 3 * 11 + 4;
    // The cell at x = 4, z = 3 is number 34 in row order, and with six indices per cell its block
    // starts at 204. Cells run 10 to a row but vertices 11, which is why b uses a different factor
    // and comes to 37.
    const std::size_t cell = static_cast<std::size_t>(3 * 10 + 4) * 6;
    const std::vector<int> expected = {b, b + 11, b + 1, b + 1, b + 11, b + 12};
    EXPECT_EQ(std::vector<int>(grid->Triangles().begin() + static_cast<long>(cell),
                               grid->Triangles().begin() + static_cast<long>(cell) + 6),
              expected);
    // Vertex b + 1 is one step along +x, b + 11 one step along +z.
    const auto& v = grid->Vertices();
    EXPECT_GT(v[static_cast<std::size_t>(b + 1)].x, v[static_cast<std::size_t>(b)].x);
    EXPECT_GT(v[static_cast<std::size_t>(b + 11)].z, v[static_cast<std::size_t>(b)].z);

    // 600 indices make 200 triangles, so this covers the whole grid.
    for (std::size_t t = 0; t < 200; ++t) {
        EXPECT_GT(FaceNormal(*grid, t).y, 0.0f) << "triangle " << t;
    }
    ASSERT_EQ(grid->Normals().size(), 121u);
    for (const glm::vec3& n : grid->Normals()) {
        EXPECT_NEAR(n.x, 0.0f, 1e-6f);
        EXPECT_NEAR(n.y, 1.0f, 1e-6f);
        EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    }
}

TEST(MeshNormals, RecalculatedNormalsFollowRewrittenVertices) {
    // The water surface rewrites heights every frame and asks for new normals.
    const auto grid = Primitives::Grid(4, 4.0f);
    std::vector<glm::vec3> v = grid->Vertices();
    for (glm::vec3& p : v) {
        // Height equal to x is a 45 degree slope, whose upward normal is (-1, 1, 0) scaled to unit
        // length.
        p.y = p.x;  // a slope rising toward +x
    }
    // Taken before the rewrite, so that the comparison below shows whether the mesh reports its
    // contents as changed.
    const auto before = grid->Revision();
    grid->SetVertices(v);
    grid->RecalculateNormals();
    EXPECT_NE(grid->Revision(), before);
    const glm::vec3 expected = glm::normalize(glm::vec3(-1.0f, 1.0f, 0.0f));
    for (const glm::vec3& n : grid->Normals()) {
        // The dot product of two unit vectors is 1 just when they point the same way, so one
        // number checks all three components.
        EXPECT_NEAR(glm::dot(n, expected), 1.0f, 1e-5f);
    }
}

TEST(MeshNormals, SharedVertexGetsTheAverageOfItsFaces) {
    // A roof ridge: two slopes meeting at x = 0. Ridge vertex 1 touches two triangles of
    // the left slope and one of the right, vertex 4 the other way round (equal areas).
    Mesh roof("Roof");
    roof.SetVertices({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 1}, {0, 1, 1}, {1, 0, 1}});
    // The first two triangles form the left slope and the last two the right. Both slopes use
    // indices 1 and 4, so those vertices have to blend normals from both sides.
    roof.SetTriangles({0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5});
    roof.RecalculateNormals();
    const glm::vec3 left = glm::normalize(glm::vec3(-1.0f, 1.0f, 0.0f));
    const glm::vec3 right = glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f));
    // Two left faces and one right add up to the direction (-1, 3, 0), which leans left. Counting
    // each slope once would give straight up and fail here.
    EXPECT_NEAR(glm::dot(roof.Normals()[1], glm::normalize(2.0f * left + right)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(roof.Normals()[4], glm::normalize(left + 2.0f * right)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(roof.Normals()[0], left), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(roof.Normals()[5], right), 1.0f, 1e-5f);
}

TEST(MeshNormals, BadIndicesAreSkippedAndReported) {
    Mesh broken("Broken");
    broken.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // Index 7 lies past the three vertices, so the second triangle is unusable while the first is
    // sound.
    broken.SetTriangles({0, 1, 2, 0, 1, 7});
    EXPECT_FALSE(broken.IsValid());
    broken.RecalculateNormals();
    // Vertex 0 belongs to both triangles, and its normal must come from the sound one alone.
    EXPECT_NEAR(broken.Normals()[0].y, 1.0f, 1e-6f);
    // Two indices do not make a whole triangle, which invalidates the mesh even though both are in
    // range.
    broken.SetTriangles({0, 1});
    EXPECT_FALSE(broken.IsValid());
}

TEST(MeshSubMeshes, RangesSplitTheIndexList) {
    Mesh mesh("Two parts");
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    mesh.AddSubMesh({0, 1, 2});
    mesh.AddSubMesh({2, 1, 3});
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    // The first part holds three indices, so the second begins at 3 in the joint list.
    EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 3);
    EXPECT_EQ(mesh.SubMeshTriangles(1), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(mesh.Triangles().size(), 6u);
    // Asking for a sub-mesh that does not exist gives an empty range.
    EXPECT_EQ(mesh.GetSubMesh(5).indexCount, 0);
    // Setting the whole index list drops the earlier split and leaves a single range.
    mesh.SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh.SubMeshCount(), 1);
}

// One row of the shape table. The mesh is made through a function, so it is built when the test
// runs and not while the table is being registered.
struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    // The point a face's outward side looks away from (the shape's core near it).
    std::function<glm::vec3(const glm::vec3& centroid)> core;
};

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

// Compares three directions for every triangle: the one its winding gives, the one leading away
// from the shape's core, and the stored normal of its first corner. The size checks come first as
// fatal assertions because the loop indexes the normals by vertex number.
TEST_P(PrimitiveShapes, FacesAreClockwiseFromOutsideWithOutwardNormals) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_FALSE(mesh->Triangles().empty());
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Uv().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Tangents().size(), mesh->Vertices().size());
    const auto& normals = mesh->Normals();
    for (std::size_t t = 0; t * 3 < mesh->Triangles().size(); ++t) {
        const glm::vec3 face = FaceNormal(*mesh, t);
        const glm::vec3 centroid = Centroid(*mesh, t);
        const glm::vec3 outward = centroid - GetParam().core(centroid);
        EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t;
        const glm::vec3 stored = normals[static_cast<std::size_t>(mesh->Triangles()[t * 3])];
        EXPECT_NEAR(glm::length(stored), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(stored, face), 0.0f) << "triangle " << t;
    }
}

// Serves shapes centred on the origin without hollows, where away from the centre is also outward.
glm::vec3 Origin(const glm::vec3&) {
    return glm::vec3(0.0f);
}

// Finds the nearest point on the ring of radius 0.5 that runs through the middle of the tube.
// Faces on the inside of the hole look toward the axis, so the origin would not do: a centroid at
// (0.3, 0, 0) has its core at (0.5, 0, 0), and outward is (-0.2, 0, 0).
glm::vec3 TorusCore(const glm::vec3& p) {
    const glm::vec3 flat(p.x, 0.0f, p.z);
    // A point on the axis has no direction to normalise and would divide by zero, hence the
    // fallback.
    return glm::length(flat) > 0.0f ? glm::normalize(flat) * 0.5f : glm::vec3(0.0f);
}

// The plane takes the point one unit below each centroid as its core, so its outward direction is
// +y everywhere. The last argument names each case after its row, so names must be unique and
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    AllBuilders, PrimitiveShapes,
    ::testing::Values(PrimitiveCase{"Cube", [] { return Primitives::Cube(); }, Origin},
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(); }, Origin},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(); }, Origin},
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(); }, Origin},
                      PrimitiveCase{"Torus", [] { return Primitives::Torus(); }, TorusCore},
                      PrimitiveCase{"Plane", [] { return Primitives::Plane(); },
                                    [](const glm::vec3& p) { return p - glm::vec3(0, 1, 0); }}),
    [](const auto& info) { return info.param.name; });

TEST(PrimitiveCube, HasSixFlatFacesOfTheGivenSize) {
    const auto cube = Primitives::Cube(2.0f);
    EXPECT_EQ(cube->VertexCount(), 36);  // faceted: every triangle has its own corners
    EXPECT_EQ(cube->Triangles().size(), 36u);
    const auto bounds = cube->Bounds();
    EXPECT_EQ(bounds.min, glm::vec3(-1.0f));
    EXPECT_EQ(bounds.max, glm::vec3(1.0f));
    // Each normal is one of the six axes and points to the side its vertex is on.
    for (std::size_t i = 0; i < cube->Vertices().size(); ++i) {
        const glm::vec3 n = cube->Normals()[i];
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-6f);
        // Corners sit at plus or minus 1 on each axis, so normal (1,0,0) gives 1 with corner
        // (1,-1,1) but -1 with a corner on the far side.
        EXPECT_NEAR(glm::dot(n, cube->Vertices()[i]), 1.0f, 1e-6f);
    }
}

TEST(MeshIdentity, ClonesAreIndependentWithTheirOwnId) {
    const auto cube = Primitives::Cube();
    const auto copy = cube->Clone();
    EXPECT_NE(copy->Id(), cube->Id());
    EXPECT_EQ(copy->Vertices(), cube->Vertices());
    // Emptying the copy would also empty the original if the two shared vertex storage.
    copy->SetVertices({});
    EXPECT_EQ(cube->VertexCount(), 36);
}

}  // namespace
