/*
 * Checks that the world position, rotation, scale and matrix reported by a SceneObject equal
 * values recomputed from the local poses up its parent chain. Fresh recomputes them by recursion
 * through Parent() and stores nothing; ExpectFresh compares all four for one object. The test
 * reads leaf and middle so that their values are kept, applies one change from a table, and reads
 * them again. Changes pile up from row to row, so the order of the rows matters.
 */
#include <gtest/gtest.h>

#include "engine/base/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using engine::SceneObject;

// The world pose worked out from the local poses, every time (what the kept values must
// equal bit for bit).
struct Fresh {
    // An object's own rotation and scale do not move its origin, so the walk starts at the parent.
    static glm::vec3 Position(const SceneObject& o) {
        return o.Parent() ? Point(*o.Parent(), o.LocalPosition()) : o.LocalPosition();
    }
    static glm::vec3 Point(const SceneObject& o, const glm::vec3& p) {
        // Scale, then rotate, then translate: with position (1, 0, 0), scale 2 and no rotation, p
        // = (3, 0, 0) becomes (7, 0, 0). Floating-point results depend on the order of operations,
        // so regrouping this can break the exact comparison.
        const glm::vec3 own = o.LocalPosition() + o.LocalRotation() * (o.LocalScale() * p);
        return o.Parent() ? Point(*o.Parent(), own) : own;
    }
    static glm::quat Rotation(const SceneObject& o) {
        // The parent stands on the left; quaternion products do not commute.
        return o.Parent() ? Rotation(*o.Parent()) * o.LocalRotation() : o.LocalRotation();
    }
    static glm::vec3 Scale(const SceneObject& o) {
        return o.Parent() ? Scale(*o.Parent()) * o.LocalScale() : o.LocalScale();
    }
    static glm::mat4 Matrix(const SceneObject& o) {
        return o.Parent() ? Matrix(*o.Parent()) * o.LocalMatrix() : o.LocalMatrix();
    }
};

void ExpectFresh(const SceneObject& o, const char* after) {
    // Compared with == and no tolerance, so even a last-bit difference from the recomputed value
    // fails.
    EXPECT_EQ(o.Position(), Fresh::Position(o)) << after;
    EXPECT_EQ(o.Rotation(), Fresh::Rotation(o)) << after;
    EXPECT_EQ(o.LossyScale(), Fresh::Scale(o)) << after;
    EXPECT_EQ(o.WorldMatrix(), Fresh::Matrix(o)) << after;
}

// World values are kept between reads; any change on the chain, at any depth and of any
// kind, shows in the next read.
TEST(Transform, KeptWorldPosesFollowEveryChangeOnTheParentChain) {
    engine::World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& middle = world.CreateObject("middle", &root);
    SceneObject& leaf = world.CreateObject("leaf", &middle);
    SceneObject& elsewhere = world.CreateObject("elsewhere");
    root.SetLocalPosition({1.0f, 2.0f, 3.0f});
    middle.SetLocalRotation(engine::QuatFromEuler({10.0f, 20.0f, 30.0f}));
    leaf.SetLocalPosition({0.5f, -1.0f, 2.0f});
    ExpectFresh(leaf, "set-up");
    ExpectFresh(leaf, "a second read");

    const struct {
        const char* what;
        // Plain function pointers, so the lambdas cannot capture and get the objects as arguments.
        void (*change)(SceneObject& root, SceneObject& middle, SceneObject& leaf,
                       SceneObject& elsewhere);
    } changes[] = {
        {"root moved",
         [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) {
             r.SetLocalPosition({-4.0f, 0.0f, 1.0f});
         }},
        {"root turned",
         [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) {
             r.SetLocalRotation(engine::QuatFromEuler({0.0f, 90.0f, 0.0f}));
         }},
        {"middle scaled",
         [](SceneObject&, SceneObject& m, SceneObject&, SceneObject&) {
             m.SetLocalScale({2.0f, 0.5f, 1.5f});
         }},
        {"leaf moved by world position",
         [](SceneObject&, SceneObject&, SceneObject& l, SceneObject&) {
             // A world position is turned into a local one through the rotated and scaled parents;
             // the check is that all later reads agree with that local value, not that it is
             // exactly (3, 3, 3).
             l.SetPosition({3.0f, 3.0f, 3.0f});
         }},
        {"middle re-parented", [](SceneObject&, SceneObject& m, SceneObject&,
                                  SceneObject& e) { m.SetParent(&e, false); }},
        {"new parent moved",
         [](SceneObject&, SceneObject&, SceneObject&, SceneObject& e) {
             e.SetLocalPosition({0.0f, 7.0f, 0.0f});
         }},
        {"old parent moved (no longer on the chain)",
         [](SceneObject& r, SceneObject&, SceneObject&, SceneObject&) {
             // Relies on the earlier re-parenting row, which took middle and leaf out from under
             // root.
             r.SetLocalPosition({9.0f, 9.0f, 9.0f});
         }},
        {"middle made a root", [](SceneObject&, SceneObject& m, SceneObject&,
                                  SceneObject&) { m.SetParent(nullptr, true); }},
    };
    for (const auto& c : changes) {
        // Read first so that the values are kept, then change, then read again.
        ExpectFresh(leaf, "before");
        ExpectFresh(middle, "before");
        c.change(root, middle, leaf, elsewhere);
        ExpectFresh(leaf, c.what);
        ExpectFresh(middle, c.what);
    }
}

}  // namespace
