/*
 * Tests sequences: timelines that play tweens, pauses and callbacks one after another or side by
 * side. A test builds a sequence, runs frames of a quarter second each, and reads the plain floats
 * that the tweens write to. Building must be finished before the first frame, because a started
 * sequence takes nothing more. The short frames make times easy to count, and as quarters are
 * exact in binary, many values can be compared without a tolerance.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::LogCapture;
using engine::LogLevel;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tweens;
using tween_tests::TweenTest;

namespace
{
class SequenceTest : public TweenTest
{
protected:
    // Reads the clock when the callback runs, not when it is made. The name is copied into the
    // callback, while the events go to the fixture, which outlives the callback's use.
    std::function<void()> Note(const std::string& what)
    {
        return [this, what] { events.push_back(what + "@" + std::to_string(Time::time())); };
    }
};
} // namespace

TEST_F(SequenceTest, BendHoldReturnAndRestAddUp)
{
    float strength = 0.0f;
    int completions = 0;
    Sequence bend = Tweens::CreateSequence();
    bend.Append(Linear(strength, 4.0f, 1.0f))
        .AppendInterval(2.0f)
        .Append(Linear(strength, 0.0f, 1.0f))
        .AppendInterval(2.0f)
        .OnComplete([&] { ++completions; });
    // 1 + 2 + 1 + 2 seconds, or 24 frames; the Frames calls below add up to exactly that.
    EXPECT_EQ(bend.duration(), 6.0f);
    EXPECT_EQ(Tweens::activeCount(), 1) << "nested tweens run through their sequence only";

    Frames(2);
    EXPECT_FLOAT_EQ(strength, 2.0f);
    Frames(2);
    EXPECT_EQ(strength, 4.0f);
    Frames(8);
    EXPECT_EQ(strength, 4.0f) << "held";
    Frames(2);
    EXPECT_FLOAT_EQ(strength, 2.0f) << "the way back starts from where the first tween ended";
    Frames(2);
    EXPECT_EQ(strength, 0.0f);
    // 23 frames make 5.75 s, so the closing interval still holds back completion.
    Frames(7);
    EXPECT_EQ(completions, 0) << "resting";
    EXPECT_TRUE(bend.isActive());
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(bend.isActive());
}

TEST_F(SequenceTest, JoinAndInsertPlaceTweensOnTheTimeline)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Sequence sequence = Tweens::CreateSequence();
    // Join starts b together with a, the tween appended last. Insert puts c at 1.5 s, which
    // stretches the duration to 1.5 + 1 = 2.5.
    sequence.Append(Linear(a, 1.0f, 1.0f)).Join(Linear(b, 1.0f, 0.5f)).Insert(1.5f, Linear(c, 1.0f, 1.0f));
    EXPECT_EQ(sequence.duration(), 2.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Frames(4);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 0.0f) << "starts at 1.5 s";
    Frames(2);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, CallbacksRunWhenTheTimelineReachesThem)
{
    float value = 0.0f;
    Sequence sequence = Tweens::CreateSequence();
    sequence.AppendCallback(Note("start"))
        .Append(Linear(value, 1.0f, 0.5f))
        .AppendCallback(Note("moved"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .InsertCallback(0.25f, Note("quarter"))
        .OnComplete(Note("complete"));
    Frames(5);
    // The callback at time 0 waits for the first frame and so shares its time with the one at
    // 0.25. Within a frame they run in timeline order, although the quarter was added last, and
    // completion comes after the final callback.
    EXPECT_EQ(events, (std::vector<std::string>{"start@0.250000", "quarter@0.250000", "moved@0.500000",
                                                "end@1.000000", "complete@1.000000"}));
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndItsCallbacks)
{
    // The statistics arrow: up over one second, back down at once, three times, hidden at the end.
    float arrowY = -20.0f;
    int hidden = 0;
    Sequence sequence = Tweens::CreateSequence();
    // The second tween has no length, so it sets the value back the moment it is reached, and one
    // loop lasts exactly a second.
    sequence.Append(Linear(arrowY, 20.0f, 1.0f))
        .Append(Linear(arrowY, -20.0f, 0.0f))
        .AppendCallback([&] { ++hidden; })
        .SetLoops(3);
    Frames(2);
    EXPECT_FLOAT_EQ(arrowY, 0.0f);
    Frames(2);
    EXPECT_EQ(hidden, 1) << "the first loop ended: its callback ran and the second loop began";
    EXPECT_EQ(arrowY, -20.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(arrowY, 0.0f);
    // Brings the total to 12 frames, the end of the third loop. The callback has then run once for
    // each loop.
    Frames(6);
    EXPECT_EQ(arrowY, -20.0f);
    EXPECT_EQ(hidden, 3);
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(SequenceTest, AnEndlessPulseStartsEveryLoopFromTheStartValue)
{
    float scale = 1.0f;
    std::vector<float> seen;
    Sequence pulse = Tweens::CreateSequence();
    // Each loop takes one second, so eight frames cover two. The second must repeat the first
    // exactly, without drifting from wherever the value was left.
    pulse.Append(Linear(scale, 2.0f, 0.5f)).Append(Linear(scale, 1.0f, 0.5f)).SetLoops(-1);
    for (int i = 0; i < 8; ++i)
    {
        Frames(1);
        seen.push_back(scale);
    }
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, 1.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f}));
    EXPECT_TRUE(pulse.isPlaying());
}

TEST_F(SequenceTest, YoyoSequencesPlayBackwardsOnOddLoops)
{
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::pair<float, float>> seen;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 8; ++i)
    {
        Frames(1);
        seen.emplace_back(a, b);
    }
    // The first four frames play forwards. The way back undoes the tweens in reverse, so b returns
    // to 0 before a begins to move.
    const std::vector<std::pair<float, float>> expected = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f},
                                                           {1.0f, 1.0f}, {1.0f, 0.5f}, {1.0f, 0.0f},
                                                           {0.5f, 0.0f}, {0.0f, 0.0f}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(SequenceTest, ARealTimeSequenceRunsWhileTheGameIsFrozen)
{
    float alpha = 0.0f;
    Sequence hint = Tweens::CreateSequence();
    hint.Append(Linear(alpha, 1.0f, 0.5f)).Append(Linear(alpha, 0.0f, 0.5f)).SetLoops(-1).SetRealTime();
    // A scale of 0 stops game time, so any movement below must come from real time.
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(alpha, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(SequenceTest, SequencesNest)
{
    float a = 0.0f;
    float b = 0.0f;
    Sequence inner = Tweens::CreateSequence();
    inner.Append(Linear(a, 1.0f, 0.5f)).SetLoops(2);
    Sequence outer = Tweens::CreateSequence();
    outer.Append(inner).Append(Linear(b, 1.0f, 0.5f));
    // The inner sequence counts with its loops: 2 * 0.5 s, plus 0.5 s for b.
    EXPECT_EQ(outer.duration(), 1.5f);
    // At 0.75 s the inner sequence is halfway through its second loop, so a is back at 0.5 after
    // having reached 1.
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Frames(2);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(SequenceTest, AStartedSequenceTakesNothingMoreAndATweenBelongsToOneSequence)
{
    float a = 0.0f;
    Sequence first = Tweens::CreateSequence();
    engine::Tween tween = Linear(a, 1.0f, 1.0f);
    first.Append(tween);
    Sequence second = Tweens::CreateSequence();
    LogCapture log;
    // Refused with an error because the tween already belongs to the first sequence; the second
    // stays empty.
    second.Append(tween);
    EXPECT_EQ(second.duration(), 0.0f);
    Frames(1);
    first.AppendInterval(5.0f).AppendCallback([] {});
    EXPECT_EQ(first.duration(), 1.0f);
    // One error for the tween given away twice, and one each for the interval and the callback
    // added after the start.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    Sequence looping = Tweens::CreateSequence();
    // An endless tween would leave the sequence without an end, so it is counted as a single loop
    // and a warning is logged.
    looping.Append(Linear(a, 1.0f, 1.0f).SetLoops(-1));
    EXPECT_EQ(looping.duration(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "endless loops"));
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence)
{
    float a = 0.0f;
    engine::Tween nested = Linear(a, 1.0f, 1.0f);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(nested);
    // None of these calls may have an effect, since the sequence would lose its timing if a nested
    // tween stopped or jumped by itself.
    nested.Pause();
    nested.Kill();
    nested.Complete();
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(nested.isActive());
}

TEST_F(SequenceTest, ASequenceDiesWhenANestedTweensTargetIsDestroyed)
{
    engine::GameObject* arrow = engine::GameObject::Create("arrow");
    float y = 0.0f;
    float other = 0.0f;
    int callbacks = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(y, 1.0f, 1.0f).SetTarget(*arrow))
        .Join(Linear(other, 1.0f, 1.0f))
        .OnKill([&] { ++callbacks; });
    Frames(1);
    engine::Destroy(arrow);
    Frames(3);
    EXPECT_FALSE(sequence.isActive());
    // The joined tween stood at 0.25 before Destroy and moves one more frame before the sequence
    // dies, then stays there for the remaining frames.
    EXPECT_FLOAT_EQ(other, 0.5f);
    // Dying with a target is silent: OnKill isn't called.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence)
{
    float value = 0.0f;
    Sequence sequence = Tweens::CreateSequence();
    // Captures the sequence variable by reference, so that variable must outlive the callback. The
    // kill takes effect at once: the tween behind it never moves and OnComplete is skipped.
    sequence.AppendCallback([&] { sequence.Kill(); })
        .Append(Linear(value, 1.0f, 1.0f))
        .OnComplete(Note("complete"));
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(SequenceTest, APausedSequenceKeptForReuseReplaysFromItsStart)
{
    float scale = 0.0f;
    float alpha = 1.0f;
    Sequence message = Tweens::CreateSequence();
    message.Append(Linear(scale, 1.0f, 0.5f).SetEase(Ease::OutElastic))
        .AppendInterval(0.5f)
        .Append(Linear(alpha, 0.0f, 0.5f))
        .AppendCallback(
            [&]
            {
                scale = 0.0f;
                alpha = 1.0f;
            })
        .SetAutoKill(false)
        .Pause();
    Frames(2);
    EXPECT_EQ(scale, 0.0f);
    for (int play = 0; play < 2; ++play)
    {
        message.Restart();
        Frames(2);
        EXPECT_EQ(scale, 1.0f);
        // Reaches 1.5 s, the full length. The callback comes after the last tween, so the values
        // it resets are the ones that remain for the next play.
        Frames(4);
        EXPECT_TRUE(message.isComplete());
        EXPECT_EQ(scale, 0.0f);
        EXPECT_EQ(alpha, 1.0f);
        EXPECT_FALSE(message.isPlaying());
    }
}
