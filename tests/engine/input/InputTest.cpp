/*
 * Checks the Input and Screen state that game code reads, fed by a ScriptedInputBackend in place
 * of a device. A test schedules touches, keys or text on the script, and each Step() plays one
 * scripted frame, whose state has to be read before the next Step() replaces it. Scheduled frames
 * are counted from the next one to run, which is frame 0.
 */
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputBackend.h"
#include "support/EngineTest.h"

using namespace engine;

namespace
{

class InputTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script = &ScriptedInputBackend::Install();
    }

    // Must not be used once the backend has been dropped, as SetBackend(nullptr) and
    // Engine::Reset() do.
    ScriptedInputBackend* script = nullptr;
};

TEST_F(InputTest, WithoutABackendNothingIsTouchedOrPressed)
{
    Input::SetBackend(nullptr);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(InputTest, ADragIsReadByTheFramesThatFollow)
{
    // Two steps take four frames: the start, two moves of 100 pixels each, and a last frame that
    // ends the touch where it stopped.
    const int end = script->Drag({100.0f, 200.0f}, {300.0f, 200.0f}, 2);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(script->pendingFrames(), 4);

    const std::vector<std::pair<TouchPhase, float>> expected = {{TouchPhase::Began, 100.0f},
                                                                {TouchPhase::Moved, 200.0f},
                                                                {TouchPhase::Moved, 300.0f},
                                                                {TouchPhase::Ended, 300.0f}};
    for (const auto& [phase, x] : expected)
    {
        Step();
        // The ended touch is still reported during its own frame and is gone in the one after.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, x);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, x);
    }
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(script->pendingFrames(), 0);
}

TEST_F(InputTest, TheFirstFingerDrivesThePrimaryPointerButton)
{
    script->Tap({5.0f, 6.0f});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::mousePresent());
    // The pointer keeps the last position after the finger has lifted.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(5.0f, 6.0f, 0.0f));
}

TEST_F(InputTest, KeysGoDownAreHeldAndGoUp)
{
    // Held for two frames, the key reports its press in the first, plain holding in the second and
    // its release in the third.
    script->HoldKey(KeyCode::DownArrow, 2);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::DownArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::DownArrow));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::DownArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::DownArrow));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::DownArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::DownArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
}

TEST_F(InputTest, TypedTextLastsOneFrame)
{
    // Both texts are due in frame 1, the second one to run, and are joined in the order of the
    // calls.
    script->TypeText("ab", 1);
    script->TypeText("c", 1);
    Step();
    EXPECT_TRUE(Input::inputString().empty());
    Step();
    EXPECT_EQ(Input::inputString(), "abc");
    Step();
    EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(InputTest, ASecondFingerIsTheSecondTouch)
{
    script->Drag({10.0f, 10.0f}, {10.0f, 90.0f}, 4);
    script->Tap({500.0f, 500.0f}, 1, 2);
    // The third frame is frame 2, when the tap begins. By then the drag has made two of its four
    // 20 pixel steps, so y is 10 + 40 = 50, and the mouse follows that first finger.
    Step(3);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 50.0f);
}

TEST_F(InputTest, AnIndexOutOfRangeIsLoggedAndAnswersACancelledTouch)
{
    LogCapture log;
    Step();
    // There are no touches, so even index 0 would be out of range. The caller still gets a usable
    // value.
    const Touch touch = Input::GetTouch(2);
    EXPECT_EQ(touch.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch: index 2 is out of range (0 touches)"));
}

TEST_F(InputTest, ScheduleInThePastGoesToTheNextFrame)
{
    LogCapture log;
    // The press isn't lost: the error is logged and the key goes down in the next frame.
    script->KeyDown(KeyCode::A, -3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "frame -3 is in the past"));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, ResetDropsTheBackendAndTheScreenSettings)
{
    Screen::SetSize(640, 480);
    Screen::SetDpi(96.0f);
    // Ten frames outlast the test, so the key would still be down after Reset() if the backend had
    // survived it.
    script->HoldKey(KeyCode::Space, 10);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));

    Engine::Reset();
    EXPECT_EQ(Input::backend(), nullptr);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Screen::width(), Screen::k_DefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::k_DefaultHeight);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::k_DefaultDpi);
}

// Has no fixture, so it calls Engine::Reset() itself, first for a known start and last so that its
// size doesn't reach other tests.
TEST(Screen, ANewSizeResetsTheSafeAreaAndBadSizesAreRefused)
{
    Engine::Reset();
    Screen::SetSafeArea({0.0f, 80.0f, 1080.0f, 1760.0f});
    EXPECT_FLOAT_EQ(Screen::safeArea().y, 80.0f);
    // The old area was set for another size, so it is replaced by the full 540 by 960 screen.
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(Screen::safeArea().y, 0.0f);
    EXPECT_FLOAT_EQ(Screen::safeArea().height, 960.0f);

    LogCapture log;
    // One zero side is enough to refuse the size, and the previous width of 540 stays.
    Screen::SetSize(0, 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen.SetSize: ignoring the size 0x960"));
    Engine::Reset();
}

} // namespace
