/*
 * Checks that touch and button reports are queued as they arrive and handed out one frame at a
 * time. The tests feed a tracker its reports, then call Emit, where each call stands for one
 * frame. Changes that come faster than frames must still be seen in order, so a press and release
 * between two Emits take two Emits to show.
 */
#include "engine/input/ButtonTracker.h"
#include "engine/input/TouchTracker.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Collects one frame of touches in a fresh vector, so the sizes checked below count that frame
// alone.
std::vector<Touch> EmitTouches(TouchTracker& tracker)
{
    std::vector<Touch> touches;
    tracker.Emit(touches);
    return touches;
}

TEST(TouchTracker, PhasesFollowTheFingerFrameByFrame)
{
    TouchTracker tracker;
    tracker.Down(0, {10.0f, 20.0f});
    auto frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame[0].position, glm::vec2(10.0f, 20.0f));

    // No report came since the last Emit, yet the finger is still listed, now as Stationary.
    frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Stationary);

    tracker.Move(0, {15.0f, 30.0f});
    frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Moved);
    // The delta is measured from the last position: (15 - 10, 30 - 20) = (5, 10).
    EXPECT_EQ(frame[0].deltaPosition, glm::vec2(5.0f, 10.0f));

    tracker.Up(0, {15.0f, 30.0f});
    frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Ended);
    // Ended is shown for a single frame, after which the finger is forgotten.
    EXPECT_TRUE(EmitTouches(tracker).empty());
}

TEST(TouchTracker, ATapWithinOneFrameStillBeginsThenEnds)
{
    TouchTracker tracker;
    tracker.Down(0, {1.0f, 1.0f});
    tracker.Up(0, {1.0f, 1.0f});
    // IsDown follows the reports at once, while the phases lag behind: Began has not even been
    // emitted here.
    EXPECT_FALSE(tracker.IsDown(0));
    auto frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Began);
    frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(EmitTouches(tracker).empty());
}

TEST(TouchTracker, FingersKeepTheOrderTheyWentDownIn)
{
    TouchTracker tracker;
    // Finger 4 goes down before finger 2, so a list sorted by id would fail the checks below.
    tracker.Down(4, {1.0f, 1.0f});
    EmitTouches(tracker);
    tracker.Down(2, {2.0f, 2.0f});
    auto frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].fingerId, 4);
    EXPECT_EQ(frame[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frame[1].fingerId, 2);
    EXPECT_EQ(frame[1].phase, TouchPhase::Began);

    // Cancelling also waits for the next Emit, which reports both fingers once more.
    tracker.CancelAll();
    frame = EmitTouches(tracker);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(frame[1].phase, TouchPhase::Canceled);
}

TEST(TouchTracker, ReportsAboutUnknownFingersAreIgnored)
{
    TouchTracker tracker;
    tracker.Move(3, {1.0f, 1.0f});
    tracker.Up(3);
    EXPECT_TRUE(EmitTouches(tracker).empty());
}

TEST(ButtonTracker, DownHeldUp)
{
    ButtonTracker tracker;
    tracker.Press(5);
    auto frame = tracker.Emit();
    EXPECT_EQ(frame.down, std::vector<int>{5});
    // A button counts as held from the very frame in which it goes down.
    EXPECT_EQ(frame.held, std::vector<int>{5});
    EXPECT_TRUE(frame.up.empty());

    frame = tracker.Emit();
    EXPECT_TRUE(frame.down.empty());
    EXPECT_EQ(frame.held, std::vector<int>{5});

    tracker.Release(5);
    frame = tracker.Emit();
    EXPECT_EQ(frame.up, std::vector<int>{5});
    // In the frame of the release the button is in up and no longer in held.
    EXPECT_TRUE(frame.held.empty());
}

TEST(ButtonTracker, QuickChangesWithinAFrameAreShownOnePerFrame)
{
    // Three changes need three frames: down, up, down. The fourth Emit has nothing queued and
    // shows the button as held.
    ButtonTracker tracker;
    tracker.Press(1);
    tracker.Release(1);
    tracker.Press(1);
    EXPECT_EQ(tracker.Emit().down, std::vector<int>{1});
    const auto second = tracker.Emit();
    EXPECT_EQ(second.up, std::vector<int>{1});
    EXPECT_TRUE(second.held.empty());
    const auto third = tracker.Emit();
    EXPECT_EQ(third.down, std::vector<int>{1});
    EXPECT_EQ(tracker.Emit().held, std::vector<int>{1});
}

TEST(ButtonTracker, RepeatedPressesAndNegativeCodesChangeNothing)
{
    ButtonTracker tracker;
    // The negative code is dropped, and the second press of 2 is no change, so it must not queue
    // another down for the next frame.
    tracker.Press(-1);
    tracker.Press(2);
    tracker.Press(2);
    EXPECT_EQ(tracker.Emit().down, std::vector<int>{2});
    EXPECT_TRUE(tracker.Emit().down.empty());
    tracker.ReleaseAll();
    EXPECT_EQ(tracker.Emit().up, std::vector<int>{2});
    EXPECT_FALSE(tracker.IsHeld(2));
}

} // namespace
