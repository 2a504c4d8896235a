/*
 * Plays the white fade in fixed 0.05 s frames and reads back the overlay's visibility, the panel's
 * alpha and the active flag. TurnOn shows the overlay, fades the panel to white and then runs its
 * callback; TurnOff waits out a delay, clears the panel, hides the overlay and drops the flag. A
 * TurnOn that finds the flag set is ignored unless the screen is already clearing, so several
 * tests are about calls that overlap.
 */
#include "game/ui/TransitionScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

#include "support/EngineTest.h"

namespace
{
// Run() divides by this and adds a half before the cast, so 0.3 s gives 6 frames even if the float
// quotient lands just under 6.
constexpr float k_Frame = 0.05f;

class TransitionScreenTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_Screen = TransitionScreen::Instance();
        m_Panel = m_Screen->whitePanel.Get();
        m_Overlay = m_Screen->overlay.Get();
    }

    // Real seconds in frames of 0.05 s.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    float alpha() const { return m_Panel->color().a; }
    bool shown() const { return m_Overlay->activeSelf(); }

    TransitionScreen* m_Screen = nullptr;
    engine::Image* m_Panel = nullptr;
    engine::GameObject* m_Overlay = nullptr;
};

TEST_F(TransitionScreenTest, StartsHiddenAndClearOnTopOfEveryCanvas)
{
    ASSERT_NE(m_Panel, nullptr);
    EXPECT_EQ(m_Panel->color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(m_Screen->isTransitionScreenActive);
    EXPECT_FALSE(shown());
    const auto* canvas = m_Overlay->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder(), TransitionScreen::k_SortOrder);
}

// The samples fall at 0.25 s, inside the 0.5 s fade, and at 0.55 s, one frame past its end.
TEST_F(TransitionScreenTest, TurnOnFadesToWhiteThenCallsBack)
{
    int calls = 0;
    m_Screen->TurnOn([&calls] { ++calls; }, 0.5f);
    EXPECT_TRUE(m_Screen->isTransitionScreenActive);
    EXPECT_TRUE(shown());
    Run(0.25f);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    EXPECT_EQ(calls, 0);
    Run(0.3f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(calls, 1);
}

// The later calls come at 0.2 s, in mid-fade, and at 1.2 s, when the panel is white. Their
// callbacks are dropped, not queued.
TEST_F(TransitionScreenTest, ASecondTurnOnWhileActiveIsIgnored)
{
    int first = 0;
    int second = 0;
    m_Screen->TurnOn([&first] { ++first; }, 0.5f);
    Run(0.2f);
    m_Screen->TurnOn([&second] { ++second; }, 0.5f);
    Run(1.0f);
    m_Screen->TurnOn([&second] { ++second; }, 0.5f); // white now, still active
    Run(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TransitionScreenTest, TurnOffOnAHiddenOverlayDoesNothing)
{
    m_Screen->TurnOff(0.5f, 0.0f);
    // Counted before a frame runs, so even a tween that would end at once fails here.
    EXPECT_EQ(engine::Tweens::activeCount(), 0);
    Run(1.0f);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(m_Screen->isTransitionScreenActive);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(TransitionScreenTest, FadesInAndOutInRealTimeWhileTheGameIsFrozen)
{
    engine::Time::SetTimeScale(0.0f);
    bool white = false;
    m_Screen->TurnOn([&white] { white = true; }, 0.5f);
    Run(0.55f);
    EXPECT_TRUE(white);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);

    // With a 0.2 s delay and a 0.5 s fade, the checks at 0.15, 0.45 and 0.75 s fall in the wait,
    // in mid-fade and after the end at 0.7 s.
    m_Screen->TurnOff(0.5f, 0.2f);
    Run(0.15f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f); // still waiting out the delay
    Run(0.3f);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    EXPECT_TRUE(m_Screen->isTransitionScreenActive);
    Run(0.3f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(m_Screen->isTransitionScreenActive);
    EXPECT_FALSE(shown());
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.0);
}

TEST_F(TransitionScreenTest, TurnOffDuringTheFadeInStillDeliversTheCallback)
{
    int calls = 0;
    m_Screen->TurnOn([&calls] { ++calls; }, 0.5f);
    Run(0.1f);
    m_Screen->TurnOff(0.2f, 0.0f);
    Step(1, k_Frame);
    EXPECT_EQ(calls, 1);
    Run(0.3f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionScreenTest, OnAfterOffFadesAgain)
{
    m_Screen->TurnOn({}, 0.1f);
    Run(0.2f);
    m_Screen->TurnOff(0.1f, 0.0f);
    Run(0.2f);
    ASSERT_FALSE(m_Screen->isTransitionScreenActive);
    int calls = 0;
    m_Screen->TurnOn([&calls] { ++calls; }, 0.1f);
    Run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

// The flag is still set while the panel clears, yet this TurnOn is accepted, unlike one made
// during the fade-in or at full white.
TEST_F(TransitionScreenTest, TurnOnWhileItClearsCoversAgainAndCallsBack)
{
    m_Screen->TurnOn({}, 0.1f);
    Run(0.2f);
    m_Screen->TurnOff(0.4f, 0.0f);
    Run(0.2f);
    ASSERT_TRUE(m_Screen->isTransitionScreenActive) << "still clearing";
    const float halfway = alpha();
    ASSERT_LT(halfway, 1.0f);
    int calls = 0;
    m_Screen->TurnOn([&calls] { ++calls; }, 0.2f);
    Step(1, k_Frame);
    EXPECT_GT(alpha(), halfway) << "from where the fade had got to, back to white";
    Run(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(m_Screen->isTransitionScreenActive);
}

// Setting the flag by hand blocks TurnOn as a real fade would: the overlay stays hidden and the
// callback does not come, though 0.2 s is twice the fade.
TEST_F(TransitionScreenTest, SetActiveOnlySetsTheFlag)
{
    m_Screen->SetActive(true);
    EXPECT_TRUE(m_Screen->isTransitionScreenActive);
    EXPECT_FALSE(shown());
    int calls = 0;
    m_Screen->TurnOn([&calls] { ++calls; }, 0.1f);
    Run(0.2f);
    EXPECT_EQ(calls, 0);
}
} // namespace
