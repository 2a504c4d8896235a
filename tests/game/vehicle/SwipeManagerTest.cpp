/*
 * Plays scripted drags and checks when a swipe is detected, in which direction and with what
 * velocity. The detector keeps its results, settings and handlers in static members, which the
 * fixture resets around each test. Detection runs by itself once a handler has been added; without
 * one, the IsSwiping queries evaluate the touch when they are called. Lengths are in centimetres,
 * converted with the screen's dots per inch.
 */
#include "game/vehicle/SwipeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputBackend.h"
#include "support/EngineTest.h"

#include <cmath>

using namespace engine;
using FerroSDK::Swipe;
using FerroSDK::SwipeManager;

namespace
{

// One announcement, with the frame it came in, so that tests can check its timing as well as its
// direction.
struct Detected
{
    Swipe swipe;
    glm::vec2 velocity;
    int frame;
};

class SwipeManagerTest : public testing_support::EngineTest
{
protected:
    // 254 dots per inch: 100 pixels are one centimetre.
    void SetUp() override
    {
        EngineTest::SetUp();
        SwipeManager::ResetClassState();
        // Must come before the detector is added, because the conversion is taken from the screen
        // at that point: 254 / 2.54 = 100 pixels per centimetre.
        Screen::SetDpi(254.0f);
        script = &ScriptedInputBackend::Install();
        detector = GameObject::Create("Swipes")->AddComponent<SwipeManager>();
    }

    void TearDown() override
    {
        // Also drops the handler added by Listen, which captures this fixture and must not outlive
        // it.
        SwipeManager::ResetClassState();
        EngineTest::TearDown();
    }

    void Listen()
    {
        // Adding the handler also switches automatic detection on, so a test that needs it off
        // must not call Listen.
        SwipeManager::OnSwipeDetected.Add(
            [this](Swipe swipe, glm::vec2 velocity) {
                detected.push_back({swipe, velocity, Time::frameCount()});
            });
    }

    void Play() { Step(script->pendingFrames() + 1); }

    // A swipe from the middle of the screen of `centimetres` at `degrees` from the right-pointing axis.
    void SwipeAt(float degrees, float centimetres, int moveFrames = 3)
    {
        const float radians = glm::radians(degrees);
        const glm::vec2 from{540.0f, 960.0f};
        // The factor 100 is the pixels per centimetre set in SetUp, so 0.6 centimetres become a
        // drag of 60 pixels.
        script->Drag(from, from + glm::vec2(std::cos(radians), std::sin(radians)) * centimetres * 100.0f,
                     moveFrames);
    }

    ScriptedInputBackend* script = nullptr;
    SwipeManager* detector = nullptr;
    std::vector<Detected> detected;
};

TEST_F(SwipeManagerTest, ASwipeIsAnnouncedWhenTheFingerLiftsIfItIsLongEnough)
{
    Listen();
    EXPECT_FLOAT_EQ(SwipeManager::dpcm, 100.0f);
    // 40 pixels are too short and 60 are enough, so the minimum length lies between 0.4 and 0.6
    // centimetres.
    SwipeAt(0.0f, 0.4f);
    Play();
    EXPECT_TRUE(detected.empty());
    EXPECT_EQ(SwipeManager::swipeDirection, Swipe::None);

    SwipeAt(0.0f, 0.6f, 3);
    const int lift = Time::frameCount() + 5; // down, three moves, then the lift
    Play();
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0].swipe, Swipe::Right);
    EXPECT_EQ(detected[0].frame, lift);
}

TEST_F(SwipeManagerTest, FourDirectionsOrEight)
{
    struct Case
    {
        float degrees;
        Swipe four;
        Swipe eight;
    };
    // With four directions, 29 degrees is still Right and 31 is already Up, so the vertical
    // directions take the wider share. With eight, both angles are UpRight, and 10 degrees is
    // still Right.
    const Case cases[] = {
        {0.0f, Swipe::Right, Swipe::Right},      {45.0f, Swipe::Up, Swipe::UpRight},
        {90.0f, Swipe::Up, Swipe::Up},           {135.0f, Swipe::Up, Swipe::UpLeft},
        {31.0f, Swipe::Up, Swipe::UpRight},      {29.0f, Swipe::Right, Swipe::UpRight},
        {10.0f, Swipe::Right, Swipe::Right},     {180.0f, Swipe::Left, Swipe::Left},
        {152.0f, Swipe::Left, Swipe::UpLeft},    {-45.0f, Swipe::Down, Swipe::DownRight},
        {-135.0f, Swipe::Down, Swipe::DownLeft}, {-100.0f, Swipe::Down, Swipe::Down},
    };
    for (const Case& test : cases)
    {
        const float radians = glm::radians(test.degrees);
        const glm::vec2 swipe{std::cos(radians), std::sin(radians)};
        detector->useEightDirections = false;
        EXPECT_EQ(SwipeManager::GetSwipeDirection(swipe * 80.0f), test.four) << test.degrees;
        detector->useEightDirections = true;
        EXPECT_EQ(SwipeManager::GetSwipeDirection(swipe * 80.0f), test.eight) << test.degrees;
    }
    // A swipe without length has no direction and must give None.
    EXPECT_EQ(SwipeManager::GetSwipeDirection(glm::vec2(0.0f)), Swipe::None);
}

TEST_F(SwipeManagerTest, AFortyFiveDegreeSwipeOnTheScreen)
{
    Listen();
    SwipeAt(45.0f, 1.0f);
    Play();
    detector->useEightDirections = true;
    SwipeAt(45.0f, 1.0f);
    Play();
    ASSERT_EQ(detected.size(), 2u);
    EXPECT_EQ(detected[0].swipe, Swipe::Up);
    EXPECT_EQ(detected[1].swipe, Swipe::UpRight);
}

TEST_F(SwipeManagerTest, OneDetectionPerTouchEvenWithTwoDetectorsAndTheLatestSettingsCount)
{
    Listen();
    SwipeManager* latest = GameObject::Create("MoreSwipes")->AddComponent<SwipeManager>();
    EXPECT_EQ(SwipeManager::instance(), latest);
    // The setting is changed on the newer detector only, and UpRight shows that it is the one
    // used. Both detectors see the touch, yet it is announced once.
    latest->useEightDirections = true;
    SwipeAt(45.0f, 1.0f);
    Play();
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0].swipe, Swipe::UpRight);
}

TEST_F(SwipeManagerTest, TriggeringAtTheMinimumLengthAnnouncesDuringTheDrag)
{
    Listen();
    detector->triggerSwipeAtMinLength = true;
    script->Drag({100.0f, 500.0f}, {300.0f, 500.0f}, 10); // 0.2 cm a frame
    // The touch goes down in the first frame and the moves follow. After two moves the drag is 0.4
    // centimetres long, after three 0.6, so the swipe is due in the fourth frame, well before the
    // lift.
    const int third = Time::frameCount() + 4;
    Play();
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0].frame, third);
}

TEST_F(SwipeManagerTest, VelocityIsTheSwipeTimesItsDuration)
{
    Listen();
    // The velocity is a product, not a quotient: 200 pixels times 10/60 of a second gives about
    // 33.3, so a slower swipe of the same length has a larger value.
    script->Drag({100.0f, 500.0f}, {100.0f, 700.0f}, 9);
    Play();
    ASSERT_EQ(detected.size(), 1u);
    // Down at the first frame, lifted at the eleventh: ten frames of game time.
    EXPECT_NEAR(detected[0].velocity.y, 200.0f * 10.0f / 60.0f, 1e-2f);
    EXPECT_FLOAT_EQ(detected[0].velocity.x, 0.0f);
    EXPECT_EQ(SwipeManager::swipeVelocity, detected[0].velocity);
}

TEST_F(SwipeManagerTest, AddingAHandlerSwitchesDetectionOnForGood)
{
    // No handler has been added yet, so this swipe passes unnoticed.
    SwipeAt(90.0f, 1.0f);
    Play();
    EXPECT_FALSE(SwipeManager::autoDetectSwipes);
    EXPECT_EQ(SwipeManager::swipeDirection, Swipe::None);

    const auto id = SwipeManager::OnSwipeDetected.Add([](Swipe, glm::vec2) {});
    // Removing the handler does not switch detection off again, and removing it twice reports
    // false.
    EXPECT_TRUE(SwipeManager::OnSwipeDetected.Remove(id));
    EXPECT_FALSE(SwipeManager::OnSwipeDetected.Remove(id));
    EXPECT_TRUE(SwipeManager::autoDetectSwipes);
    SwipeAt(90.0f, 1.0f);
    // Steps exactly to the lift, without the extra frame of Play, because the direction is cleared
    // in the next frame without a touch.
    Step(script->pendingFrames());
    EXPECT_EQ(SwipeManager::swipeDirection, Swipe::Up);
    EXPECT_TRUE(SwipeManager::IsSwiping());
    Step();
    EXPECT_FALSE(SwipeManager::IsSwiping()) << "no touch: no direction";
}

TEST_F(SwipeManagerTest, TheIsSwipingQueriesEvaluateTheTouchThemselves)
{
    SwipeAt(180.0f, 1.0f);
    bool sawLeft = false;
    for (int frame = 0; frame < 5; ++frame)
    {
        Step();
        const bool left = SwipeManager::IsSwipingLeft();
        EXPECT_FALSE(SwipeManager::IsSwipingRight());
        sawLeft = sawLeft || left;
        // Frame 0 is the touch down, frames 1 to 3 are the moves and frame 4 is the lift, the only
        // frame in which the swipe may show.
        EXPECT_EQ(left, frame == 4) << frame;
    }
    EXPECT_TRUE(sawLeft);
}

TEST_F(SwipeManagerTest, ASecondFingerIsIgnored)
{
    Listen();
    script->TouchDown({500.0f, 500.0f}, 0, 0);
    // The second finger drags 800 pixels while the first rests until frame 8. The first finger has
    // no length when it lifts, so nothing is announced.
    script->Drag({100.0f, 100.0f}, {900.0f, 100.0f}, 3, 1, 1);
    script->TouchUp(0, 8);
    Play();
    EXPECT_TRUE(detected.empty());
}

TEST_F(SwipeManagerTest, AScreenThatReportsNoDpiIsTakenAsSeventyTwo)
{
    Screen::SetDpi(0.0f);
    GameObject::Create("Again")->AddComponent<SwipeManager>();
    // The fallback gives about 28.3 pixels per centimetre and avoids a conversion factor of zero.
    EXPECT_FLOAT_EQ(SwipeManager::dpcm, 72.0f / 2.54f);
}

} // namespace
