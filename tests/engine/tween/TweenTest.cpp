/*
 * Plays single tweens one frame at a time and checks the driven value, the callbacks and the
 * handle's state along the way. A test builds a tween with a Tweens call, chains its ease, delay,
 * loops and callbacks before the first update, then advances with Frames, 0.1 s a frame unless
 * told otherwise. Values part-way are compared with a small tolerance, while end values are mostly
 * compared exactly. The accessor lambdas capture locals of the test by reference, so no frame may
 * run once those locals are gone. Later tests cover killing, destroyed targets and handles that
 * outlive their tween.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
namespace Tweens = engine::Tweens;

using TweenTest = TweenFixture;

TEST_F(TweenTest, PlaysFromTheNextUpdateAndEndsOnTheExactTarget) {
    obj.SetActive(false);  // tweens run on inactive objects too
    const Tween t = Tweens::ScaleTo(obj, 2.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(ScaleX(), 1.0f);  // nothing happens before the first update

    Frames(5);
    // Five frames are 0.5 s of a 1 s linear tween from 1 to 2, so the scale is 1 + 1 * 0.5.
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());

    Frames(5);
    // The comparison is exact: rounding in the ten summed frame times must not show in the final
    // value.
    EXPECT_EQ(obj.LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    const Tween t = Tweens::ScaleTo(obj, 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    obj.SetLocalScale(2.0f);  // changed during the delay
    Frames(2);
    EXPECT_EQ(ScaleX(), 2.0f);  // the delay writes nothing

    Frames(5);  // half way through the tween proper
    // The start is the 2 written during the delay: 2 + (3 - 2) * 0.5 = 2.5. A start read when the
    // tween was made would give 1 + (3 - 1) * 0.5 = 2.
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-5f);
    Frames(5);
    EXPECT_EQ(ScaleX(), 3.0f);
    EXPECT_FALSE(t.IsPlaying());
}

// One row per transform property: the tween, the value it drives, and its target.
struct TransformCase {
    // Goes into the failure trace, since all rows run through the same loop and the same
    // assertions.
    std::string name;
    std::function<Tween(SceneObject&)> make;
    // Returns the whole vector, not just the driven axis, so a tween that disturbs another axis
    // fails its row.
    std::function<glm::vec3(const SceneObject&)> read;
    glm::vec3 expected;
};

TEST_F(TweenTest, TransformTweensReachTheirTargetsAndLeaveOtherAxesAlone) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const auto position = [](const SceneObject& o) { return o.Position(); };
    const auto local = [](const SceneObject& o) { return o.LocalPosition(); };
    const std::vector<TransformCase> cases = {
        {"scale vec3", [](SceneObject& o) { return Tweens::ScaleTo(o, glm::vec3(2, 3, 4), 0.5f); },
         [](const SceneObject& o) { return o.LocalScale(); }, glm::vec3(2, 3, 4)},
        {"move x", [](SceneObject& o) { return Tweens::MoveX(o, 7.0f, 0.5f); }, position,
         glm::vec3(7, 2, 3)},
        {"move y", [](SceneObject& o) { return Tweens::MoveY(o, 7.0f, 0.5f); }, position,
         glm::vec3(1, 7, 3)},
        {"move z", [](SceneObject& o) { return Tweens::MoveZ(o, 7.0f, 0.5f); }, position,
         glm::vec3(1, 2, 7)},
        {"move", [](SceneObject& o) { return Tweens::Move(o, glm::vec3(4, 5, 6), 0.5f); }, position,
         glm::vec3(4, 5, 6)},
        {"local y", [](SceneObject& o) { return Tweens::LocalMoveY(o, -1.0f, 0.5f); }, local,
         glm::vec3(1, -1, 3)},
        {"local", [](SceneObject& o) { return Tweens::LocalMove(o, glm::vec3(9, 8, 7), 0.5f); },
         local, glm::vec3(9, 8, 7)},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one object, so both properties are reset before each tween. The object
        // has no parent, which lets the same start serve the world and the local rows.
        obj.SetLocalPosition(start);
        obj.SetLocalScale(1.0f);
        const Tween t = c.make(obj);
        Frames(2);
        const glm::vec3 mid = c.read(obj);
        // After 0.2 s of 0.5 s the value must still be short of the target; a tween that jumped
        // straight to its end would otherwise pass.
        EXPECT_NE(mid, c.expected);
        Frames(3);
        EXPECT_EQ(c.read(obj), c.expected);
        EXPECT_FALSE(t.IsPlaying());
    }
}

TEST_F(TweenTest, SingleAxisMovesAreReadModifyWritesOfTheirAxis) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition(glm::vec3(0.0f, 10.0f, 0.0f));
    parent.SetLocalScale(2.0f);
    obj.SetParent(&parent, false);
    obj.SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));  // world (2, 10, 0)

    // The target is a world height. Under a parent at height 10 with scale 2, reaching 14 means a
    // local y of (14 - 10) / 2 = 2.
    Tweens::MoveY(obj, 14.0f, 1.0f);
    Frames(3);
    obj.SetPositionX(-5.0f);  // a direct write of another axis while the tween runs
    Frames(7);
    // A tween that kept the whole position from its start would have put x back to 2 on its next
    // update.
    EXPECT_NEAR(obj.Position().x, -5.0f, 1e-5f);
    EXPECT_NEAR(obj.Position().y, 14.0f, 1e-5f);
    EXPECT_NEAR(obj.Position().z, 0.0f, 1e-5f);
}

TEST_F(TweenTest, YoyoRetracesTheEasedCurveAndUpdateCallbacksSeeEachValue) {
    float p = 0.0f;
    std::vector<float> seen;
    int plainUpdates = 0;
    // Both forms of update callback, with and without the value, are attached to one tween; the
    // second adds to the first rather than replacing it.
    const Tween t = Tweens::To<float>([&] { return p; }, [&](float v) { p = v; }, 1.0f, 0.2f)
                        .SetEase(Ease::OutCircular)
                        .SetLoops(2, LoopType::Yoyo)
                        .OnUpdate([&](float v) { seen.push_back(v); })
                        .OnUpdate([&] { ++plainUpdates; });
    // Eight frames of 0.05 s make 0.4 s, exactly the two legs of 0.2 s, with four updates in each.
    Frames(8, 0.05f);

    const float e25 = engine::Evaluate(Ease::OutCircular, 0.25f);
    const float e50 = engine::Evaluate(Ease::OutCircular, 0.5f);
    const float e75 = engine::Evaluate(Ease::OutCircular, 0.75f);
    // The backward leg runs the same curve at falling progress: its first step gives the ease at
    // 0.75. Easing afresh from 1 down to 0 would give 1 - e25 there instead.
    const std::vector<float> expected = {e25, e50, e75, 1.0f, e75, e50, e25, 0.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "update " << i;
    }
    EXPECT_EQ(p, 0.0f);  // two yoyo loops end exactly where they began
    EXPECT_EQ(plainUpdates, 8);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, RestartLoopsReplayFromTheStartValue) {
    float p = 0.0f;
    int completions = 0;
    Tweens::To<float>([&] { return p; }, [&](float v) { p = v; }, 1.0f, 0.2f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_NEAR(p, 0.5f, 1e-5f);
    Frames(2);
    // The second frame ended the first loop with p at 1. The start of a plain tween is kept
    // between loops, so the third frame gives 0 + 1 * 0.5; reading p again would leave it at 1.
    EXPECT_NEAR(p, 0.5f, 1e-5f);  // second loop, again from 0
    Frames(2);
    EXPECT_NEAR(p, 0.5f, 1e-5f);
    // Five frames are 0.5 s of the 0.6 s that three loops take, so two finished loops have not
    // triggered the completion.
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(p, 1.0f);
    EXPECT_EQ(completions, 1);
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, VectorAndColourValueTweens) {
    Color colour = Color::White();
    Color last;
    const int key = 0;  // stands in for a material instance
    // The address of key is passed as the tween's target, while the colour itself is reached only
    // through the two lambdas.
    Tweens::To<Color>([&] { return colour; }, [&](const Color& c) { colour = c; }, Color::Grey(),
                      0.2f, &key)
        .OnUpdate([&](const Color& c) { last = c; });
    glm::vec2 offset(0.0f);
    Tweens::To<glm::vec2>([&] { return offset; }, [&](glm::vec2 v) { offset = v; },
                          glm::vec2(1.0f, -1.0f), 0.2f);
    Frames(2);
    EXPECT_EQ(colour, Color::Grey());
    // The update callback also runs on the last update and receives the final value.
    EXPECT_EQ(last, Color::Grey());
    EXPECT_EQ(offset, glm::vec2(1.0f, -1.0f));
}

TEST_F(TweenTest, NewestTweenWinsWhileBothRunAndTheOlderWritesAgainAfter) {
    // Tweens update in the order they were made, so this one writes first in each frame and the
    // next one overwrites it.
    Tweens::ScaleTo(obj, 11.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ScaleTo(obj, 0.0f, 0.2f).SetEase(Ease::Linear);
    Frames(1);
    // The newer one read its start after the older wrote 2 this update: 2 -> 0.
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);
    Frames(1);
    // The older tween wrote 3 in this frame, but the newer one wrote its target of 0 after it.
    EXPECT_EQ(ScaleX(), 0.0f);
    Frames(1);
    EXPECT_NEAR(ScaleX(), 4.0f, 1e-5f);  // the older one: 1 + 10 * 0.3
}

TEST_F(TweenTest, KillWithoutCompletionStopsInPlace) {
    int completions = 0;
    Tweens::ScaleTo(obj, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    float other = 0.0f;
    // Made without a target, so killing by object does not match it. Ten frames in all give it the
    // full second it needs to finish.
    const Tween untouched =
        Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Frames(5);
    // The result is the number of tweens killed: the scale tween alone.
    EXPECT_EQ(Tweens::Kill(obj), 1);
    Frames(5);
    EXPECT_NEAR(ScaleX(), 0.5f, 1e-5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other, 1.0f);  // a tween of another target plays on
    EXPECT_FALSE(untouched.IsPlaying());
}

TEST_F(TweenTest, KillWithCompletionEndsAnEndlessTweenAtOnceOnItsTarget) {
    int completions = 0;
    const Tween hint =
        Tweens::ScaleTo(obj, 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
    Frames(5);  // into the backward leg
    EXPECT_EQ(Tweens::Kill(obj, true), 1);
    // An endless tween has no last loop to finish, so completion settles on the target itself,
    // although the backward leg was heading for 1.
    EXPECT_EQ(ScaleX(), 1.2f);
    EXPECT_FALSE(hint.IsPlaying());
    EXPECT_EQ(completions, 1);  // completion callbacks run on a kill with completion

    obj.SetLocalScale(0.7f);  // the caller sets the final value itself
    Frames(3);
    EXPECT_EQ(ScaleX(), 0.7f);
}

TEST_F(TweenTest, KillByHandleWithCompletionThenSetWhite) {
    Color lines = Color::White();
    Tween lineTween = Tweens::To<Color>([&] { return lines; }, [&](const Color& c) { lines = c; },
                                        Color::Yellow(), 1.0f)
                          .SetLoops(-1, LoopType::Yoyo);
    // At 1.3 s the colour is 0.3 s into its way back to white, so finding exact yellow after the
    // kill shows that the kill wrote it.
    Frames(13);
    lineTween.Kill(true);
    EXPECT_EQ(lines, Color::Yellow());
    lines = Color::White();
    Frames(2);
    EXPECT_EQ(lines, Color::White());
}

TEST_F(TweenTest, KillWithCompletionOfADelayedTweenStartsAndEndsIt) {
    Tweens::Punch(obj, glm::vec3(0.5f), 0.3f, 10, 1.0f).SetDelay(1.0f);
    Tweens::MoveX(obj, 3.0f, 0.5f).SetDelay(1.0f);
    Frames(2);
    // Only 0.2 s of the 1 s delays have passed, so neither tween has read its start yet. The kill
    // makes each read it and go to its end: a punch ends where it started, at scale 1, and the
    // move ends at 3.
    EXPECT_EQ(Tweens::Kill(obj, true), 2);
    EXPECT_EQ(obj.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(obj.Position().x, 3.0f);
}

// The merge grow's completion starts the shrink back; a kill with completion must
// leave that newer tween alone.
TEST_F(TweenTest, TweensMadeByCompletionCallbacksDuringAKillPlayOn) {
    // The callback reads the scale after the final 1.25 has been written, so the tween it makes
    // heads for 1.25 / 1.25 = 1.
    Tweens::ScaleTo(obj, 1.25f, 1.0f).SetEase(Ease::OutElastic).OnComplete([&] {
        Tweens::ScaleTo(obj, ScaleX() / 1.25f, 0.2f);
    });
    Frames(3);
    EXPECT_EQ(Tweens::Kill(obj, true), 1);
    // Had the kill also completed the tween made by the callback, the scale would already be 1
    // here and the count above would not be 1.
    EXPECT_EQ(ScaleX(), 1.25f);
    Frames(2);
    EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreDroppedSilently) {
    const Tween hand = Tweens::MoveY(obj, 3.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    int ringJumps = 0;
    engine::TweenSequence pointer = Tweens::Sequence()
                                        .Append(Tweens::Move(obj, glm::vec3(1.0f), 0.5f))
                                        .AppendCallback([&] { ++ringJumps; })
                                        .SetLoops(-1);
    float free = 0.0f;
    const Tween unrelated =
        Tweens::To<float>([&] { return free; }, [&](float v) { free = v; }, 1.0f, 10.0f);
    Frames(12);
    // The sequence lasts 0.5 s a loop, so in 1.2 s its callback has run at 0.5 and 1.0 s.
    EXPECT_EQ(ringJumps, 2);

    world.Destroy(obj);
    // Tweens still update in this frame, before the object goes. It ends at 1.3 s, short of the
    // next callback at 1.5 s, so the count can stay at 2.
    Frames(1);  // the destroy happens at this frame's end
    Frames(10);
    EXPECT_FALSE(hand.IsPlaying());
    EXPECT_FALSE(pointer.IsPlaying());
    // This tween has no scene object as its target and lasts 10 s; only about 2.3 s have passed.
    EXPECT_TRUE(unrelated.IsPlaying());
    EXPECT_EQ(ringJumps, 2);
    // The fixture clears the log before each test, so these checks see only what this test caused.
    EXPECT_TRUE(engine::Log::Errors().empty());
    EXPECT_FALSE(engine::Log::Contains("tween"));
}

TEST_F(TweenTest, PunchOscillatesAboutTheStartAndEndsExactlyThere) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    obj.SetLocalScale(start);
    Tweens::Punch(obj, glm::vec3(0.1f), 0.5f, 10, 1.0f).SetEase(Ease::Linear);
    float highest = 0.0f;
    float lowest = 0.0f;
    // Stops at 0.49 s, one step short of the end, so the swing is sampled apart from the exact
    // landing checked below.
    for (int i = 0; i < 49; ++i) {
        Frames(1, 0.01f);
        const float offset = ScaleX() - start.x;
        highest = std::max(highest, offset);
        lowest = std::min(lowest, offset);
        // The punch adds the same amount to each axis instead of scaling it, so x and y move by
        // equal offsets from their different starts.
        EXPECT_NEAR(obj.LocalScale().y - start.y, offset, 1e-5f);
    }
    EXPECT_GT(highest, 0.05f);
    EXPECT_LT(lowest, -0.04f);  // elasticity 1 swings back past the start
    EXPECT_LE(highest, 0.1f);
    Frames(1, 0.01f);
    EXPECT_EQ(obj.LocalScale(), start);

    // Elasticity 0 never goes below the start; the start is read after the delay.
    Tweens::Punch(obj, glm::vec3(0.2f), 0.3f, 5, 0.0f).SetEase(Ease::OutCircular).SetDelay(0.1f);
    obj.SetLocalScale(2.0f);
    Frames(1, 0.05f);
    obj.SetLocalScale(4.0f);
    float below = 0.0f;
    // One step of the delay is already used. These eight cover its second step and the 0.3 s
    // punch, with one step to spare. A start read before the change to 4 would show as an offset
    // near -2.
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.05f);
        below = std::min(below, ScaleX() - 4.0f);
    }
    EXPECT_EQ(below, 0.0f);
    EXPECT_EQ(obj.LocalScale(), glm::vec3(4.0f));
}

TEST_F(TweenTest, HandlesAreNoOpsAfterTheTweenEnds) {
    int completions = 0;
    Tween t = Tweens::ScaleTo(obj, 2.0f, 0.2f);
    Frames(2);
    ASSERT_FALSE(t.IsPlaying());
    // A value the tween would not produce itself, so a write through the dead handle would be
    // noticed.
    obj.SetLocalScale(5.0f);
    // The setters can still be chained on an ended tween, but endless loops must not revive it and
    // the new callback must not run, even on a kill with completion.
    t.SetEase(Ease::OutBounce).SetDelay(1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    t.Kill(true);
    Tweens::Kill(t, true);
    Frames(3);
    EXPECT_EQ(ScaleX(), 5.0f);
    EXPECT_EQ(completions, 0);

    // A handle that never had a tween behaves like an ended one, and an empty target matches no
    // tween.
    Tween none;
    none.SetEase(Ease::Linear).Kill(true);
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(Tweens::Kill(engine::TweenTarget(), true), 0);
}

TEST_F(TweenTest, ATweenKilledBeforeItsFirstUpdateNeverWrites) {
    Tween t = Tweens::ScaleTo(obj, 3.0f, 0.5f);
    t.Kill();
    // Twice the tween's duration, enough for any late write to show.
    Frames(10);
    EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(TweenTest, ValueTweensWithoutAccessorsAreReportedAndHarmless) {
    const QuietLog quiet;
    const Tween t = Tweens::To<float>(nullptr, nullptr, 1.0f, 0.2f);
    Frames(3);
    EXPECT_FALSE(t.IsPlaying());
    // The count is exact, so one faulty tween is not reported anew on each of the three frames.
    EXPECT_EQ(engine::Log::Errors().size(), 2u);
}

}  // namespace
