// The room's pointing hand: its walk over three views and back, the ring one step ahead, and
// fewer views than three.
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/scene/World.h"
#include "pets/PetSelectable.h"
#include "tests/support/EngineTest.h"
#include "tutorial/Pointer.h"

namespace {

using glm::vec3;
using Zipwell::Scripts::PetSelectable;
using Zipwell::Scripts::Pointer;

const vec3 kOffset{0.0f, 0.8f, -1.0f};
const vec3 kDirection{0.0f, 0.0f, 0.5f};

class PointerTest : public EngineTest {
protected:
    void SetUp() override {
        engine::World& world = StartApp().GetWorld();
        engine::SceneObject& hand = world.CreateObject("Pointer");
        ring = &world.CreateObject("Ring", &hand);
        pointer = &hand.AddBehaviour<Pointer>();
        pointer->ring = ring;
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& view = world.CreateObject("View");
            view.SetPosition(vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
            views.push_back(&view.AddBehaviour<PetSelectable>());
        }
    }
    // The view the hand hovers over or taps: the one nearest under it.
    int Under() const {
        const vec3 at = pointer->Object().Position() - kOffset;
        for (int i = 0; i < static_cast<int>(views.size()); ++i) {
            if (glm::distance(at, views[static_cast<std::size_t>(i)]->Object().Position()) < 0.6f) {
                return i;
            }
        }
        return -1;
    }
    int Ringed() const {
        for (int i = 0; i < static_cast<int>(views.size()); ++i) {
            if (glm::distance(ring->Position(),
                              views[static_cast<std::size_t>(i)]->Object().Position()) < 1e-3f) {
                return i;
            }
        }
        return -1;
    }
    // The views tapped, in order, over `seconds`: a tap is the hand at its deepest, offset plus
    // direction from a view; each entry also gives where the ring stood then.
    std::vector<std::pair<int, int>> Taps(float seconds) {
        std::vector<std::pair<int, int>> taps;
        bool down = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            app->Step();
            bool deep = false;
            int view = -1;
            for (int i = 0; i < static_cast<int>(views.size()); ++i) {
                const vec3 tip =
                    views[static_cast<std::size_t>(i)]->Object().Position() + kOffset + kDirection;
                if (glm::distance(pointer->Object().Position(), tip) < 0.05f) {
                    deep = true;
                    view = i;
                }
            }
            if (deep && !down) {
                taps.emplace_back(view, Ringed());
            }
            down = deep;
        }
        return taps;
    }

    engine::SceneObject* ring = nullptr;
    Pointer* pointer = nullptr;
    std::vector<PetSelectable*> views;
};

TEST_F(PointerTest, WalksZeroOneTwoOneZeroForEverWithTheRingOnTheNextViewToTap) {
    pointer->Point(views, kOffset, kDirection);
    EXPECT_EQ(ring->Parent(), nullptr) << "the ring leaves the hand";
    EXPECT_EQ(Under(), 0);
    EXPECT_EQ(Ringed(), 0);

    // One cycle: four taps of 2 s and four moves of 0.5 s; two cycles and a bit.
    const auto taps = Taps(20.5f);
    const std::vector<int> order = {0, 1, 2, 1, 0, 1, 2, 1, 0};
    ASSERT_GE(taps.size(), order.size() - 1);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(taps[i].first, order[i]) << "tap " << i;
    }
    // The ring jumps to the next view once a tap is done: while tapping view 2 it still marks
    // 2, then goes back to 1.
    EXPECT_EQ(taps[2].second, 2);
    EXPECT_EQ(taps[3].second, 1);
    EXPECT_EQ(Under(), 0) << "back over the first view at the end of two cycles";
}

TEST_F(PointerTest, FewerViewsAreWalkedAsTheyAreAndNoneHidesTheHand) {
    const std::vector<PetSelectable*> two = {views[0], views[1]};
    pointer->Point(two, kOffset, kDirection);
    const auto taps = Taps(12.0f);
    ASSERT_GE(taps.size(), 4u);
    EXPECT_EQ(taps[0].first, 0);
    EXPECT_EQ(taps[1].first, 1);
    EXPECT_EQ(taps[2].first, 0);
    EXPECT_EQ(taps[3].first, 1);

    const std::vector<PetSelectable*> one = {views[2]};
    pointer->Point(one, kOffset, kDirection);
    const auto single = Taps(6.0f);
    ASSERT_GE(single.size(), 2u);
    EXPECT_EQ(single[0].first, 2);
    EXPECT_EQ(single[1].first, 2);

    pointer->Point({}, kOffset, kDirection);
    EXPECT_FALSE(pointer->Object().ActiveSelf());
    EXPECT_FALSE(ring->ActiveSelf());
    app->Step(60);
}

TEST_F(PointerTest, AViewGoneLeavesTheRingWhereItWasAndDestroyTakesBoth) {
    pointer->Point(views, kOffset, kDirection);
    views[1]->Object().GetWorld().Destroy(views[1]->Object());
    app->Step(60 * 3);
    EXPECT_EQ(Ringed(), 0) << "the ring stays rather than jump to a view that is gone";
    pointer->SetActive(false);
    EXPECT_FALSE(ring->ActiveSelf());
    pointer->SetActive(true);
    EXPECT_TRUE(ring->ActiveSelf());
    const engine::ObjectRef<engine::SceneObject> ringRef(ring);
    const engine::ObjectRef<Pointer> pointerRef(pointer);
    pointer->DestroyPointer();
    app->Step(2);
    EXPECT_TRUE(ringRef.IsGone());
    EXPECT_TRUE(pointerRef.IsGone());
}

}  // namespace
