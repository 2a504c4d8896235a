/*
 * Drives the swipe detector with scripted touches and compares its tap and swipe flags frame by
 * frame. Each frame is an engine step followed by a Tick, and the flags are copied before the next
 * Tick can change them. The tests pin down the dead zone, the choice of direction, one swipe per
 * touch, and the start position that is zero while no touch is tracked.
 */
#include "game/vehicle/MobileInput.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputBackend.h"
#include "support/EngineTest.h"

#include <algorithm>

using namespace engine;

namespace
{

// A copy of the detector's five flags for one frame. The defaulted comparison lets a test check
// the whole set at once, so an extra flag fails as surely as a missing one.
struct Flags
{
    bool tap = false;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    bool anySwipe() const { return left || right || up || down; }
    bool operator==(const Flags&) const = default;
};

class MobileInputTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script = &ScriptedInputBackend::Install();
        input = MobileInput::Instance();
    }

    // One frame as the vehicle controller sees it: the engine's step, then Tick.
    Flags Frame()
    {
        // The step brings in the frame's scripted touches, which Tick then evaluates, so the order
        // must stay.
        Step();
        input->Tick();
        // Filled by position, so the order here must match the order of the fields in Flags.
        return {input->Tap(), input->SwipeLeft(), input->SwipeRight(), input->SwipeUp(), input->SwipeDown()};
    }

    // Flags of every frame until the script has been played.
    std::vector<Flags> Play()
    {
        std::vector<Flags> frames;
        // Entry i holds the flags of scripted frame i: for a drag, 0 is the touch down and 1 the
        // first move.
        while (script->pendingFrames() > 0)
        {
            frames.push_back(Frame());
        }
        return frames;
    }

    static int SwipeCount(const std::vector<Flags>& frames)
    {
        // Counts frames with a swipe, not flags, so a frame with two directions would count once.
        return static_cast<int>(std::ranges::count_if(frames, &Flags::anySwipe));
    }

    // A drag of the given size in screen widths, from the middle of the screen, in one move.
    void DragBy(float widthsX, float widthsY)
    {
        const glm::vec2 from{540.0f, 960.0f};
        // Both axes are scaled by the screen width, so equal arguments give a true diagonal on a
        // screen that is not square.
        script->Drag(from, from + glm::vec2(widthsX, widthsY) * static_cast<float>(Screen::width()), 1);
    }

    ScriptedInputBackend* script = nullptr;
    MobileInput* input = nullptr;
};

TEST_F(MobileInputTest, TheDeadZoneAndTheDirectionOfADrag)
{
    struct Case
    {
        float x;
        float y;
        Flags expected;
    };
    // The middle at x 540 means a width of 1080, so 0.07 is 75.6 pixels and 0.071 is 76.7, on
    // either side of the 76.4 needed. In the last case x alone is too short, but the length of
    // (0.07, -0.02) is about 0.073, so the whole vector is measured.
    const Case cases[] = {
        {0.07f, 0.0f, {}},
        {0.071f, 0.0f, {.right = true}},
        {-0.071f, 0.0f, {.left = true}},
        {0.0f, 0.071f, {.up = true}},
        {0.0f, -0.071f, {.down = true}},
        {0.0f, -0.07f, {}},
        // As wide as it is tall: vertical.
        {0.06f, 0.06f, {.up = true}},
        {-0.06f, -0.06f, {.down = true}},
        {0.07f, -0.02f, {.right = true}},
    };
    for (const Case& test : cases)
    {
        DragBy(test.x, test.y);
        const std::vector<Flags> frames = Play();
        // Touch down, one move and the lift.
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0], Flags{.tap = true}) << test.x << ", " << test.y;
        EXPECT_EQ(frames[1], test.expected) << test.x << ", " << test.y;
        EXPECT_FALSE(frames[2].anySwipe()) << test.x << ", " << test.y;
    }
}

TEST_F(MobileInputTest, ALongDragSwipesOnceAsSoonAsItPassesTheDeadZone)
{
    script->Drag({100.0f, 500.0f}, {900.0f, 500.0f}, 20); // 40 pixels a frame
    const std::vector<Flags> frames = Play();
    EXPECT_EQ(SwipeCount(frames), 1);
    // 76.4 pixels are needed: the second move passes them.
    EXPECT_TRUE(frames[2].right);
    EXPECT_EQ(input->startTouch(), glm::vec2(0.0f));

    // 100 pixels a move, so the first move is already past the dead zone and the other three must
    // not swipe again.
    script->Drag({100.0f, 500.0f}, {100.0f, 100.0f}, 4);
    EXPECT_EQ(SwipeCount(Play()), 1) << "a new touch swipes again";
}

TEST_F(MobileInputTest, FlagsHoldForOneTickOnly)
{
    script->Drag({500.0f, 500.0f}, {900.0f, 500.0f}, 4);
    EXPECT_EQ(Frame(), Flags{.tap = true});
    EXPECT_EQ(Frame(), Flags{.right = true});
    // The finger is still moving in this frame, yet the touch has already had its swipe.
    EXPECT_EQ(Frame(), Flags{});
}

TEST_F(MobileInputTest, ATouchThatBeginsAtTheOriginIsNeverTracked)
{
    // A zero start position means that no touch is tracked, so a touch that really starts there
    // gives a tap but no swipe, however far it moves.
    script->Drag({0.0f, 0.0f}, {600.0f, 600.0f}, 5);
    const std::vector<Flags> frames = Play();
    EXPECT_TRUE(frames[0].tap);
    EXPECT_EQ(SwipeCount(frames), 0);
}

TEST_F(MobileInputTest, ASecondFingerNeitherStartsNorDisturbsASwipe)
{
    const glm::vec2 first{300.0f, 800.0f};
    script->TouchDown(first, 0, 0);
    script->Drag({700.0f, 800.0f}, {700.0f, 1500.0f}, 5, 1, 1);
    // By frame 9 the second finger's long upward drag is over. The first finger then moves 200
    // pixels left, and that must be the only swipe.
    script->TouchMove(first + glm::vec2(-200.0f, 0.0f), 0, 9);
    script->TouchUp(0, 10);
    const std::vector<Flags> frames = Play();
    EXPECT_EQ(SwipeCount(frames), 1);
    EXPECT_TRUE(frames[9].left);
}

TEST_F(MobileInputTest, TickWorksWhileTheGameIsPausedAndKeysAreNoSwipes)
{
    Time::SetTimeScale(0.0f);
    DragBy(0.0f, -0.3f);
    // The key goes down in the same frame as the drag's move, so the second frame could show both.
    // Input reports the key, while the detector reports only the swipe down.
    script->PressKey(KeyCode::LeftArrow, 1);
    Frame();
    const Flags swiped = Frame();
    EXPECT_TRUE(swiped.down);
    EXPECT_FALSE(swiped.left);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
}

TEST_F(MobileInputTest, WithoutATouchNothingIsSet)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Frame(), Flags{});
    }
    EXPECT_EQ(input->swipeDelta(), glm::vec2(0.0f));
}

TEST_F(MobileInputTest, ACancelledTouchIsForgotten)
{
    script->TouchDown({500.0f, 500.0f});
    script->TouchCancel(0, 1);
    Frame();
    // The first frame records the start of the touch, and the cancel in the second puts it back to
    // zero.
    EXPECT_NE(input->startTouch(), glm::vec2(0.0f));
    Frame();
    EXPECT_EQ(input->startTouch(), glm::vec2(0.0f));
}

} // namespace
