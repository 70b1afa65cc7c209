/*
 * Checks the QuarrowUtils helpers for range mapping, arcs, random picks and bulk work on scene
 * objects. The numeric helpers run from tables whose rows pair an input with a result worked out
 * by hand. The scene helpers get a small object tree in a fresh engine app, and a frame is stepped
 * wherever something is destroyed, because destruction takes effect at the end of a frame. Where a
 * helper has to complain, the engine log is searched for its name.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/util/QuarrowUtils.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/base/QuietLog.h"

namespace {

struct RemapCase {
    float from, fromMin, fromMax, toMin, toMax, expected;
};

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapTest, MapsLinearlyWithoutClamping) {
    const RemapCase& c = GetParam();
    EXPECT_NEAR(QuarrowUtils::Remap(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected,
                1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemapTest,
    ::testing::Values(RemapCase{6.5f, 3, 10, 0, 1, 0.5f}, RemapCase{2, 3, 10, 0, 1, -1.0f / 7.0f},
                      RemapCase{12, 3, 10, 0, 1, 9.0f / 7.0f}, RemapCase{3, 3, 10, 5, 1, 5},
                      RemapCase{10, 3, 10, 5, 1, 1}, RemapCase{0.25f, 0, 1, -2, 2, -1}));

// A range of 2..2 has zero width, so the plain (from - fromMin) / (fromMax - fromMin) would divide
// by zero. The caller gets toMin, here 0.25, and a log line.
TEST(QuarrowUtilsTest, RemapOfAnEmptyRangeGivesTheLowerEndInsteadOfNaN) {
    const QuietLog quiet;
    const float value = QuarrowUtils::Remap(4, 2, 2, 0.25f, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(engine::Log::Contains("Remap"));
}

struct ParabolaCase {
    float t;
    glm::vec3 expected;
};

class ParabolaTest : public ::testing::TestWithParam<ParabolaCase> {};

// The straight line clamps t, the lift does not. At t = 0.25 the line gives y = 1.5 and the lift 2
// - 0.5 = 1.5, so y is 3. At t = -0.5 the line stays at the start with y = 1 while the lift is -6,
// so y is -5.
TEST_P(ParabolaTest, LiftsAboveTheLineAndKeepsLiftingWithTheUnclampedT) {
    const glm::vec3 start(0, 1, 2);
    const glm::vec3 end(4, 3, -2);
    const glm::vec3 p = QuarrowUtils::Parabola(start, end, 2.0f, GetParam().t);
    EXPECT_NEAR(p.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(p.y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(p.z, GetParam().expected.z, 1e-5f);
}

// Height 2: the lift is 8t - 8t^2; at t = 1.5 it is -6, i.e. end.y - 3 * height.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParabolaTest,
    ::testing::Values(ParabolaCase{0.0f, {0, 1, 2}}, ParabolaCase{0.5f, {2, 4, 0}},
                      ParabolaCase{1.0f, {4, 3, -2}}, ParabolaCase{0.25f, {1, 3, 1}},
                      ParabolaCase{1.5f, {4, -3, -2}}, ParabolaCase{-0.5f, {0, -5, 2}}));

TEST(QuarrowUtilsTest, GetRandomItemCoversEveryIndexAndFollowsTheGlobalSeed) {
    EXPECT_EQ(QuarrowUtils::GetRandomItem(std::vector<std::string>{"only"}), "only");

    const std::vector<int> items{10, 20, 30, 40};
    std::set<int> seen;
    // No seed is set here, so the test leans on the number of draws: with even odds, one given
    // item is missed 400 times with a chance of 0.75^400, about 1e-50.
    for (int i = 0; i < 400; ++i) {
        seen.insert(QuarrowUtils::GetRandomItem(items));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

    engine::Random::SetSeed(1234);
    std::vector<int> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(QuarrowUtils::GetRandomItem(items));
    }
    // Seeding again with the same number has to replay the same 16 picks. A draw from the global
    // generator between the seeding and the loop would shift the sequence.
    engine::Random::SetSeed(1234);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(QuarrowUtils::GetRandomItem(items), first[static_cast<std::size_t>(i)]);
    }
}

TEST(QuarrowUtilsTest, GetRandomItemOfAnEmptyArrayLogsAndGivesTheDefault) {
    const QuietLog quiet;
    EXPECT_EQ(QuarrowUtils::GetRandomItem(std::vector<int>{}), 0);
    EXPECT_TRUE(engine::Log::Contains("GetRandomItem"));
}

// The id tells two instances on one object apart, which shows whether a helper kept, added or
// removed a particular one.
struct Marker : engine::Behaviour {
    int id = 0;
};

class SceneUtilsTest : public ::testing::Test {
protected:
    // Must stay above world: members are initialized in declaration order, and the reference is
    // taken from app.
    engine::App app;
    engine::World& world = app.GetWorld();
};

TEST_F(SceneUtilsTest, ClearTransformDestroysEveryChildAtTheEndOfTheFrame) {
    // Builds 1 + 4 + 4 = 9 objects. One is left afterwards, so the grandchildren have to go along
    // with their parents.
    engine::SceneObject& parent = world.CreateObject("Parent");
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& child = world.CreateObject("Child", &parent);
        world.CreateObject("Grandchild", &child);
    }
    QuarrowUtils::ClearTransform(parent);
    EXPECT_EQ(parent.ChildCount(), 4);  // nothing goes before the end of the frame
    app.Step(1);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(SceneUtilsTest, AddComponentToCollectionRespectsAllowMoreThanOnce) {
    engine::SceneObject& bare = world.CreateObject("Bare");
    engine::SceneObject& marked = world.CreateObject("Marked");
    marked.AddBehaviour<Marker>().id = 7;
    const std::vector<engine::SceneObject*> objects{&bare, &marked};
    // Neither object has children, so this search yields the number of markers on the object
    // itself.
    const auto count = [](const engine::SceneObject& o) {
        std::vector<Marker*> found;
        o.GetBehavioursInChildren(found);
        return found.size();
    };

    // With false, an object that already has a Marker is skipped. The id of 7 shows that the old
    // one stayed and was not replaced.
    QuarrowUtils::AddComponentToCollection<Marker>(objects, false);
    EXPECT_EQ(count(bare), 1u);
    EXPECT_EQ(count(marked), 1u);
    EXPECT_EQ(marked.GetBehaviour<Marker>()->id, 7);
    EXPECT_TRUE(bare.GetBehaviour<Marker>()->IsCreated());

    QuarrowUtils::AddComponentToCollection<Marker>(objects, true);
    EXPECT_EQ(count(bare), 2u);
    EXPECT_EQ(count(marked), 2u);
}

TEST_F(SceneUtilsTest, RemoveComponentToCollectionDestroysTheFirstOneFound) {
    engine::SceneObject& two = world.CreateObject("Two");
    two.AddBehaviour<Marker>().id = 1;
    two.AddBehaviour<Marker>().id = 2;
    engine::SceneObject& none = world.CreateObject("None");

    const QuietLog quiet;
    // The list mixes an object with two markers, one with none and a null pointer; the last two
    // must be passed over.
    QuarrowUtils::RemoveComponentToCollection<Marker>({&two, &none, nullptr});
    app.Step(1);
    // Stops the test if the count is wrong, since the next line dereferences the marker that
    // remains.
    ASSERT_EQ(two.Behaviours().size(), 1u);
    EXPECT_EQ(two.GetBehaviour<Marker>()->id, 2);
    EXPECT_TRUE(none.Behaviours().empty());
}

}  // namespace
