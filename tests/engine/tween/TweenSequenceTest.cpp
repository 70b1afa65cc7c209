#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
using engine::TweenSequence;
namespace Tweens = engine::Tweens;

using TweenSequenceTest = TweenFixture;

// Grow over 0.5 s together with a 1.6 s rise; the shrink is appended after the rise.
TEST_F(TweenSequenceTest, AppendStartsAfterEverythingSoFarAndJoinWithTheLastAppended) {
    obj.SetLocalScale(0.0f);
    const float y = obj.Position().y;
    int completions = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::ScaleTo(obj, 1.0f, 0.5f))
        .Join(Tweens::MoveY(obj, y + 2.0f, 1.6f))
        .Append(Tweens::ScaleTo(obj, 0.0f, 0.4f))
        .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Frames(5);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_LT(obj.Position().y, y + 2.0f);
    Frames(11);  // 1.6 s: the rise is over, the shrink starts from 1
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(obj.Position().y, y + 2.0f);
    Frames(1);
    EXPECT_LT(ScaleX(), 1.0f);
    EXPECT_GT(ScaleX(), 0.0f);
    Frames(2);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 2.0 s
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq.IsPlaying());
}

// Scale to twice over 1 s, then to 0 over 0.2 s: the second tween starts from twice;
// the completion restores the scale over another 0.2 s (1.4 s in all).
TEST_F(TweenSequenceTest, ALaterTweenOnTheSamePropertyStartsWhereTheEarlierEnded) {
    const glm::vec3 remembered(1.5f);
    obj.SetLocalScale(remembered);
    const glm::vec3 position = obj.Position();
    bool buying = true;
    Tweens::Sequence()
        .Append(Tweens::ScaleTo(obj, remembered * 2.0f, 1.0f).SetEase(Ease::OutBounce))
        .Join(Tweens::MoveY(obj, position.y + 1.0f, 1.0f).SetEase(Ease::OutCircular))
        .Append(Tweens::ScaleTo(obj, glm::vec3(0.0f), 0.2f))
        .OnComplete([&] {
            obj.SetPosition(position);
            Tweens::ScaleTo(obj, remembered, 0.2f).OnComplete([&] { buying = false; });
        });

    Frames(10);
    EXPECT_EQ(ScaleX(), 3.0f);
    EXPECT_EQ(obj.Position().y, position.y + 1.0f);
    Frames(1);  // half of the shrink with the default out-quadratic: 3 * (1 - 0.75)
    EXPECT_NEAR(ScaleX(), 0.75f, 1e-5f);
    Frames(1);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_EQ(obj.Position(), position);
    EXPECT_TRUE(buying);
    Frames(2);
    EXPECT_EQ(obj.LocalScale(), remembered);
    EXPECT_FALSE(buying);
}

TEST_F(TweenSequenceTest, ANestedTweenKeepsItsLoopsAndDelay) {
    float p = 0.0f;
    std::vector<std::string> journal;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::To<float>([&] { return p; }, [&](float v) { p = v; }, 1.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(2, LoopType::Yoyo))
        .AppendCallback([&] { journal.push_back("after tap"); })
        .AppendInterval(0.5f)
        .Append(Tweens::ScaleTo(obj, 2.0f, 0.5f).SetDelay(0.5f))
        .AppendCallback([&] { journal.push_back("end"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);

    Frames(10);
    EXPECT_EQ(p, 1.0f);
    EXPECT_TRUE(journal.empty());
    Frames(10);
    EXPECT_EQ(p, 0.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"after tap"});
    Frames(10);  // 3.0 s: the interval and the scale's own delay have passed
    EXPECT_EQ(ScaleX(), 1.0f);
    Frames(5);
    EXPECT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"after tap", "end"}));
    EXPECT_FALSE(seq.IsPlaying());
}

// An endless restart sequence: tap there and back (2 yoyo loops), move on, ring jump.
TEST_F(TweenSequenceTest, EndlessRestartReplaysAndElementsReadTheirStartAgain) {
    const glm::vec3 p0(0.0f);
    const glm::vec3 p1(2.0f, 0.0f, 0.0f);
    const glm::vec3 direction(0.0f, 0.0f, 0.5f);
    int ringJumps = 0;
    int completions = 0;
    TweenSequence pointer =
        Tweens::Sequence()
            .Append(Tweens::Move(obj, p0 + direction, 1.0f).SetLoops(2, LoopType::Yoyo))
            .Append(Tweens::Move(obj, p1, 0.5f))
            .AppendCallback([&] { ++ringJumps; })
            .SetLoops(-1)
            .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(pointer.Duration(), 2.5f);

    Frames(10);
    EXPECT_EQ(obj.Position(), p0 + direction);
    Frames(10);
    EXPECT_EQ(obj.Position(), p0);
    Frames(5);
    EXPECT_EQ(obj.Position(), p1);
    EXPECT_EQ(ringJumps, 1);

    // Second loop: the tap starts from where the first loop ended (p1), the targets
    // stay as built.
    Frames(10);
    EXPECT_EQ(obj.Position(), p0 + direction);
    Frames(10);
    EXPECT_EQ(obj.Position(), p1);
    Frames(5);
    EXPECT_EQ(obj.Position(), p1);
    EXPECT_EQ(ringJumps, 2);
    EXPECT_TRUE(pointer.IsPlaying());

    Frames(3);  // part-way into the third loop's tap
    pointer.Kill(true);
    EXPECT_FALSE(pointer.IsPlaying());
    EXPECT_EQ(obj.Position(), p1);  // every element jumped to its end
    EXPECT_EQ(ringJumps, 3);
    EXPECT_EQ(completions, 1);
    Frames(30);
    EXPECT_EQ(ringJumps, 3);
}

TEST_F(TweenSequenceTest, KillWithoutCompletionStopsInPlaceAndKillByTargetSkipsSequences) {
    int completions = 0;
    TweenSequence seq = Tweens::Sequence()
                            .Append(Tweens::ScaleTo(obj, 3.0f, 1.0f).SetEase(Ease::Linear))
                            .OnComplete([&] { ++completions; });
    Frames(5);
    EXPECT_EQ(Tweens::Kill(obj, true), 0);  // nested tweens are the sequence's
    EXPECT_TRUE(seq.IsPlaying());
    seq.Kill();
    Frames(10);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenSequenceTest, FinishedLoopsRunTheCompletionAfterTheLastLoop) {
    int jumps = 0;
    int completions = 0;
    Tweens::Sequence()
        .Append(Tweens::ScaleTo(obj, 2.0f, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++jumps; })
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-5f);
    Frames(2);  // second loop, the scale re-read at 2
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-5f);
    EXPECT_EQ(jumps, 1);
    Frames(3);
    EXPECT_EQ(jumps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, ASequenceCannotChangeOnceItPlays) {
    const QuietLog quiet;
    TweenSequence seq = Tweens::Sequence().Append(Tweens::ScaleTo(obj, 2.0f, 1.0f));
    Frames(1);
    const Tween late = Tweens::MoveX(obj, 4.0f, 0.2f);
    seq.Append(late);
    EXPECT_TRUE(engine::Log::Contains("already playing"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frames(2);  // the refused tween plays on its own
    EXPECT_EQ(obj.Position().x, 4.0f);
    EXPECT_FALSE(late.IsPlaying());
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesAtItsFirstUpdate) {
    int completions = 0;
    TweenSequence seq = Tweens::Sequence().SetLoops(-1).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq.IsPlaying());
}

}  // namespace
