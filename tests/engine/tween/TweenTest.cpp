/*
 * Steps tweens through frames of known length and checks the values they write, the callbacks they
 * run and what their handles report. A tween reads its start through a getter and writes through a
 * setter, both of which refer to locals of the test, so those locals have to outlive the frames
 * that are stepped. Most expected numbers follow from the quarter-second frame: a one-second
 * linear tween advances by a quarter of its way per frame. The later tests cover kills from inside
 * callbacks, by target and by an engine reset.
 */
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::Tweens;
using tween_tests::TweenTest;

TEST_F(TweenTest, DefaultEaseIsQuadraticOutAndTheEndIsExact)
{
    float value = 0.0f;
    Tween tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    Frames(2);
    // At half time the quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10; a linear
    // ease would give 5.
    EXPECT_FLOAT_EQ(value, 7.5f);
    Frames(2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.isActive()) << "a completed tween is killed";
}

TEST_F(TweenTest, EveryEaseEndsExactlyOnItsEndValue)
{
    const Ease eases[] = {Ease::Linear,     Ease::OutQuad,   Ease::InQuad,      Ease::InOutQuad,
                          Ease::OutBack,    Ease::InBack,    Ease::OutElastic,  Ease::OutBounce,
                          Ease::InOutCubic, Ease::InElastic, Ease::InOutBounce, Ease::OutSine};
    // Neither 0.1 nor 0.3 is exact in binary, so computing start + (end - start) may miss the end
    // by a rounding step. The exact comparison below demands the end value itself.
    std::vector<float> values(std::size(eases), 0.1f);
    for (size_t i = 0; i < std::size(eases); ++i)
    {
        // The lambdas keep a pointer to the element, which stays valid because the vector is not
        // resized while the tweens run.
        float* value = &values[i];
        Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, 0.3f, 0.75f)
            .SetEase(eases[i]);
    }
    // 1/60 s frames: the clock reaches 0.75 s only up to float rounding.
    Step(46, 1.0f / 60.0f);
    // 45 frames make 0.75 s on paper; the 46th carries the clock past the end even if the sum came
    // out slightly short.
    for (size_t i = 0; i < std::size(eases); ++i)
    {
        EXPECT_EQ(values[i], 0.3f) << "ease " << static_cast<int>(eases[i]);
    }
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, VectorsColoursAndWholeNumbersTween)
{
    glm::vec3 position(0.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    int coins = 0;
    std::vector<int> shown;
    engine::GameObject* owner = engine::GameObject::Create("owner");
    Tweens::To(*owner, position, glm::vec3(4.0f, 8.0f, -4.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::To(*owner, colour, glm::vec4(1.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::To<int>([&] { return coins; },
                    [&](int v)
                    {
                        coins = v;
                        shown.push_back(v);
                    },
                    7, 1.0f)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(position, glm::vec3(2.0f, 4.0f, -2.0f));
    EXPECT_EQ(colour, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(coins, 4); // 3.5 rounds up
    Frames(2);
    EXPECT_EQ(position, glm::vec3(4.0f, 8.0f, -4.0f));
    EXPECT_EQ(coins, 7);
    // The unrounded values are 1.75, 3.5, 5.25 and 7, so the setter receives rounded numbers and
    // not truncated ones, which would begin with 1, 3.
    EXPECT_EQ(shown, (std::vector<int>{2, 4, 5, 7}));
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroAndRealTimeRunsOn)
{
    float game = 0.0f;
    float real = 0.0f;
    Linear(game, 1.0f, 1.0f);
    Linear(real, 1.0f, 1.0f).SetRealTime();
    // The scale is set after both tweens were made, so it has to act on running tweens and not
    // just on new ones.
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    Frames(2);
    EXPECT_EQ(real, 1.0f);
    Time::SetTimeScale(0.5f);
    Frames(2);
    // Two frames at half speed are 2 * 0.25 * 0.5 = 0.25 s of game time. The frames at scale zero
    // added nothing.
    EXPECT_FLOAT_EQ(game, 0.25f);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver)
{
    float value = 0.0f;
    int completions = 0;
    Linear(value, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Frames(1);
    value = 6.0f; // someone else moves it during the delay
    Frames(1);
    // The delay of two frames ends here with no time left over, so the tween stands at its start,
    // which is the 6 set meanwhile.
    EXPECT_EQ(value, 6.0f);
    Frames(2);
    // Halfway from 6 to 10 is 8. A start value read at creation would give 5.
    EXPECT_FLOAT_EQ(value, 8.0f);
    Frames(2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartAndCompleteOnce)
{
    float value = 0.0f;
    int completions = 0;
    std::vector<float> seen;
    Linear(value, 1.0f, 0.5f)
        .SetLoops(3)
        .OnUpdate([&] { seen.push_back(value); })
        .OnComplete([&] { ++completions; });
    Frames(8);
    // A loop lasts two frames. A frame that lands on the border between loops shows the start of
    // the next one, hence 0 instead of 1; only the last loop shows its end. The seventh and eighth
    // frames add no update.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoLoopsRunEveryOtherLoopBackwards)
{
    float value = 0.0f;
    std::vector<float> seen;
    Linear(value, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo).OnUpdate([&] { seen.push_back(value); });
    Frames(5);
    // The turning point is the same for both loops, so the border shows 1 here, where a restarting
    // loop would show 0. The fifth frame adds nothing.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCantBeCompleted)
{
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // An odd number of frames: 400 of them fill 200 loops and the last one leaves the value
    // halfway, at 0.5. Complete() must not move it, as an endless tween has no end to jump to.
    Frames(401);
    tween.Complete();
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenTest, PausePlayRestartCompleteAndKill)
{
    float value = 0.0f;
    std::vector<std::string> calls;
    // Without this the tween would be killed on completion, and the Restart() further down would
    // act on a dead handle.
    Tween tween = Linear(value, 1.0f, 1.0f)
                      .SetAutoKill(false)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    Frames(1);
    tween.Pause();
    EXPECT_FALSE(tween.isPlaying());
    Frames(2);
    // Only the first frame counted; the two paused ones left the clock where it was.
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);

    tween.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tween.isComplete());
    EXPECT_TRUE(tween.isActive()) << "auto-kill is off";

    tween.Restart();
    // Restart() writes the start value at once, before another frame runs.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // Passing true completes the tween before killing it: the value jumps to its end and
    // OnComplete runs ahead of OnKill. Together with the earlier Complete() this makes two
    // "complete" entries and one "kill".
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "complete", "kill"}));

    // A dead handle answers quietly.
    tween.Play();
    tween.Restart();
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tween.duration(), 0.0f);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsOnComplete)
{
    float value = 0.0f;
    int completions = 0;
    Tween tween = Linear(value, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(2);
    tween.Kill();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ATweenMayKillItselfFromItsOwnCallbacks)
{
    float value = 0.0f;
    // Declared ahead of the tween because the callback refers to the handle. It is assigned before
    // the first frame, so the callback finds it filled.
    Tween fromUpdate;
    int updates = 0;
    int completions = 0;
    fromUpdate = Linear(value, 1.0f, 1.0f)
                     .OnUpdate(
                         [&]
                         {
                             ++updates;
                             fromUpdate.Kill();
                         })
                     .OnComplete([&] { ++completions; });

    float other = 0.0f;
    Tween fromComplete;
    // Auto-kill is off, so the end of this tween is owed to the Kill() in its own callback.
    fromComplete = Linear(other, 1.0f, 0.25f)
                       .SetAutoKill(false)
                       .OnComplete(
                           [&]
                           {
                               fromComplete.OnComplete({}); // replacing the running callback is safe too
                               fromComplete.Kill();
                           });
    Frames(4);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fromUpdate.isActive());
    EXPECT_FALSE(fromComplete.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillOthersAndStartNewTweens)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tween second;
    Linear(a, 1.0f, 0.25f)
        .OnComplete(
            [&]
            {
                second.Kill();
                Linear(c, 1.0f, 0.5f);
            });
    // Made after the tween of a, so it comes later in the frame and the callback of a can still
    // stop it before it writes b.
    second = Linear(b, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f) << "killed before its turn in the same frame";
    EXPECT_EQ(c, 0.0f) << "a tween made by a callback starts with the next frame";
    Frames(1);
    // One frame of 0.25 s is half of the 0.5 s duration.
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget)
{
    engine::GameObject* object = engine::GameObject::Create("panel");
    float value = 0.0f;
    int callbacks = 0;
    Tween tween = Linear(value, 1.0f, 1.0f)
                      .SetTarget(*object)
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Frames(1);
    // The object survives until the end of the coming frame, so the tween runs once more and
    // reaches 0.5 before it dies.
    engine::Destroy(object);
    Frames(1); // the object is destroyed at the end of this frame, after the tweens ran
    const float before = value;
    Frames(4);
    EXPECT_FLOAT_EQ(before, 0.5f);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(tween.isActive());
    // Neither OnComplete nor OnKill runs, unlike after an explicit kill, where OnKill is called.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatObject)
{
    engine::GameObject* card = engine::GameObject::Create("card");
    engine::GameObject* other = engine::GameObject::Create("other");
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Linear(a, 1.0f, 1.0f).SetTarget(*card);
    Linear(b, 1.0f, 1.0f).SetTarget(*card);
    Linear(c, 1.0f, 1.0f).SetTarget(*other);
    // Passing true completes the two tweens first, so a and b jump to 1 without a frame. The
    // result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(*card, true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_EQ(Tweens::activeCount(), 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrameEvenAtTimeScaleZero)
{
    float value = 0.0f;
    int completions = 0;
    Time::SetTimeScale(0.0f);
    // With the clock standing still no time passes, so completion can't depend on elapsed time
    // being greater than zero.
    Linear(value, 5.0f, 0.0f).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime)
{
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    // The call is due in the second frame; the two frames after it show that it doesn't repeat.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, AnEngineResetForgetsEveryTweenAndOldHandlesStayDead)
{
    float value = 0.0f;
    Tween old = Linear(value, 1.0f, 1.0f);
    engine::Engine::Reset();
    EXPECT_FALSE(old.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
    float fresh = 0.0f;
    Tween reused = Linear(fresh, 1.0f, 1.0f); // may take the same slot
    EXPECT_FALSE(old.isActive());
    // A stale handle must not reach a newer tween that took over its slot, so this kill has to
    // leave the new one running.
    old.Kill();
    EXPECT_TRUE(reused.isActive());
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(fresh, 0.25f);
}
