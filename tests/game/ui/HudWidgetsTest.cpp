/*
 * Exercises the small widgets of the hub, the leaderboard and a run by changing the player's
 * record or sending input, stepping frames and reading texts, scales and tween states. Frame
 * counts stand for time at about 60 frames a second, so each wait is chosen to land inside an
 * animation or after it. The last part plays whole runs and collects the banner's announcements as
 * the score climbs.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/ui/ScreenLayout.h"
#include "game/leaderboard/LeaderboardController.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/BestScoreMessage.h"
#include "game/ui/ButtonBounce.h"
#include "game/ui/CoinsAndGemsTopBarController.h"
#include "game/ui/MultiplierPanel.h"
#include "game/ui/PointerDownAnimated.h"
#include "game/ui/ShineUI.h"
#include "game/ui/TransitionScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The widgets of the shipped hub and run display over the shipped main scene and content.
class HudWidgetsTest : public ScreenFixture
{
protected:
    // Dereferences the result unchecked, so the hub's scene must be loaded when this is called.
    LoadoutState& hub() const { return *engine::SceneManager::FindObjectOfType<LoadoutState>(); }

    // A widget that is not found fails the test with its path but still returns null, so callers
    // assert on the result before using it.
    template <class T> T* HubWidget(const char* path) const
    {
        T* widget = hub().GetComponent<engine::ScreenLayout>()->Find<T>(path);
        EXPECT_NE(widget, nullptr) << path;
        return widget;
    }

    void TearDown() override
    {
        // The flag is static and outlives the scenes, so it is cleared here to keep one test from
        // changing what the next one sees.
        DailyRewardController::isDailyPopupOpen = false;
        ScreenFixture::TearDown();
    }

    // The hub as a player past the onboarding sees it, the daily reward already offered in this process.
    void EnterHubPastTheOnboarding()
    {
        // The record and the flag are set before Enter, so that the hub already finds them when it
        // decides what to show.
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        DailyRewardController::isDailyPopupOpen = true;
        hub().Enter(&hub());
        Step(40);
    }
};

TEST_F(HudWidgetsTest, TheHubsMultiplierPanelShowsTheRecordsMultiplierAndBest)
{
    auto* panel = HubWidget<MultiplierPanel>("Display/Safe/Multiplier");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->multiplierText->text(), "X" + std::to_string(record().multiplier));
    record().multiplier = 3;
    SaveManager::instance()->InsertScore(1234, "Trainer");
    // Leaving and entering again makes the panel take up the new multiplier and score.
    hub().Exit(nullptr);
    hub().Enter(&hub());
    Step(20);
    EXPECT_EQ(panel->multiplierText->text(), "X3");
    EXPECT_EQ(panel->bestScoreText->text(), "1234");
    EXPECT_EQ(panel->multiplierText->color(), MultiplierPanel::yellow);
    EXPECT_FALSE(panel->isPulsing());
}

TEST_F(HudWidgetsTest, APulseStopsAndTheTextReturnsToItsSizeOnASteadyCall)
{
    auto* panel = HubWidget<MultiplierPanel>("Display/Safe/Multiplier");
    ASSERT_NE(panel, nullptr);
    engine::Transform& text = panel->multiplierText->transform();
    panel->ChangeMultiplierText(12, MultiplierPanel::red, true);
    Step(30);
    EXPECT_EQ(panel->multiplierText->text(), "X12");
    EXPECT_EQ(panel->multiplierText->color(), MultiplierPanel::red) << "the colour tween lasts 0.2 s";
    EXPECT_TRUE(panel->isPulsing());
    EXPECT_GT(text.localScale().x, 1.05f) << "half a second into the elastic swell";
    panel->ChangeMultiplierText(12, MultiplierPanel::red, true);
    EXPECT_TRUE(panel->isPulsing()) << "a pulse already playing goes on";
    // A steady call has to do three things at once: stop the pulse, bring the scale back to 1 and
    // still show the new number.
    panel->ChangeMultiplierText(4, MultiplierPanel::yellow, false);
    Step(20);
    EXPECT_FALSE(panel->isPulsing());
    EXPECT_FLOAT_EQ(text.localScale().x, 1.0f);
    EXPECT_EQ(panel->multiplierText->text(), "X4");
    // Two and a half seconds would be long enough for a pulse that was still running to move the
    // scale.
    Step(150);
    EXPECT_FLOAT_EQ(text.localScale().x, 1.0f) << "the paused pulse stays paused";
    panel->ChangeMultiplierText(5, MultiplierPanel::red, true);
    Step(30);
    EXPECT_TRUE(panel->isPulsing()) << "the same pulse plays again";
}

TEST_F(HudWidgetsTest, TheTopBarsCountsFollowTheRecord)
{
    auto* bar = HubWidget<CoinsAndGemsTopBarController>("Display/Safe/TopBar");
    ASSERT_NE(bar, nullptr);
    Step();
    EXPECT_EQ(bar->coinsLabel->text(), std::to_string(record().coins));
    EXPECT_EQ(bar->gemsLabel->text(), std::to_string(record().premium));
    // The first pair sets both counts, the second lowers only the coins from 1250 to 40, and the
    // third takes only the gems from 7 to 0. Each label therefore has to follow its own count,
    // downwards and to zero too.
    for (const auto& [coins, gems] : {std::pair{1250, 7}, std::pair{40, 7}, std::pair{40, 0}})
    {
        record().coins = coins;
        record().premium = gems;
        Step();
        EXPECT_EQ(bar->coinsLabel->text(), std::to_string(coins));
        EXPECT_EQ(bar->gemsLabel->text(), std::to_string(gems));
        EXPECT_EQ(bar->currentCoinValue(), coins);
        EXPECT_EQ(bar->currentGemValue(), gems);
    }
}

TEST_F(HudWidgetsTest, TheTopBarsAddButtonPopsThenOpensTheShopThroughTheHub)
{
    EnterHubPastTheOnboarding();
    auto* add = HubWidget<AnimatedButton>("Display/Safe/TopBar/Add");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->gameObject().activeInHierarchy()) << "shown once the onboarding is over";
    int clicks = 0;
    // Counts clicks next to the hub's own listener, so the test sees both that the click came once
    // and that the shop opening followed.
    add->onClick().AddListener([&clicks] { ++clicks; });
    // Three quick taps: the two during the pop are dropped.
    Tap(*add);
    EXPECT_TRUE(add->isPlaying());
    EXPECT_GT(add->transform().localScale().x, 1.0f);
    Tap(*add);
    Tap(*add);
    EXPECT_EQ(clicks, 0) << "the action comes after the pop";
    EXPECT_FALSE(TransitionScreen::Instance()->isTransitionScreenActive);
    // Twelve frames, about 0.2 s, outlast the pop, and the held-back click is released at its end.
    Step(12);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(add->isPlaying());
    EXPECT_FLOAT_EQ(add->transform().localScale().x, 1.0f);
    EXPECT_TRUE(TransitionScreen::Instance()->isTransitionScreenActive) << "the hub's shop opening has begun";
}

TEST_F(HudWidgetsTest, TheAddButtonDoesNothingWhileTheShopIsOpen)
{
    EnterHubPastTheOnboarding();
    hub().OpenStore();
    for (int frame = 0; frame < 90 && !Shop::isActive; ++frame)
    {
        Step();
    }
    // The curtain of the first shop has to be gone before the call below, or a curtain seen
    // afterwards could not be blamed on that call.
    Step(40);
    ASSERT_TRUE(Shop::isActive);
    ASSERT_FALSE(TransitionScreen::Instance()->isTransitionScreenActive);
    auto* bar = HubWidget<CoinsAndGemsTopBarController>("Display/Safe/TopBar");
    ASSERT_NE(bar, nullptr);
    // The callback is called directly, without a tap, so the check for an open shop is tested by
    // itself.
    bar->AddButtonCallback();
    EXPECT_FALSE(TransitionScreen::Instance()->isTransitionScreenActive) << "no curtain for a second shop";
    // A second shop would take some frames to load, so the count is read only after a full second.
    Step(60);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Shop>().size(), 1u);
}

TEST_F(HudWidgetsTest, ThePlayButtonPopsOnTouchDownAndGlints)
{
    auto* play = HubWidget<PointerDownAnimated>("Display/Safe/Play");
    auto* shine = HubWidget<ShineUI>("Display/Safe/Play");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(shine, nullptr);
    // Brings the layout up to date before the corners are read, so the touch lands where the
    // button really is.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = play->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the button.
    input->TouchDown((corners[0] + corners[2]) * 0.5f);
    Step(4);
    EXPECT_TRUE(play->isPlaying());
    EXPECT_GT(play->transform().localScale().x, 1.0f);
    Step(12);
    EXPECT_FALSE(play->isPlaying());
    EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.0f);
    // Cancelling ends the touch without a release over the button, so play is not clicked and the
    // hub stays for the glint check.
    input->TouchCancel();
    Step();
    // A glint runs its location from 1 to 0 in about 1 / speed seconds, twice, then waits.
    float lowest = 1.0f;
    int rises = 0;
    float previous = shine->shineLocation();
    for (int frame = 0; frame < 60 * 3; ++frame)
    {
        Step();
        lowest = std::min(lowest, shine->shineLocation());
        // Within a glint the location only falls, so a jump of more than 0.5 between two frames,
        // such as from 0 back to 1, marks the start of another glint.
        rises += shine->shineLocation() > previous + 0.5f ? 1 : 0;
        previous = shine->shineLocation();
    }
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_GE(rises, 1) << "the second glint starts again from the far edge";
}

TEST_F(HudWidgetsTest, TheLeaderboardsCloseButtonBouncesOnClick)
{
    hub().OpenLeaderboard();
    for (int frame = 0; frame < 90 && !engine::SceneManager::IsSceneLoaded("Leaderboard"); ++frame)
    {
        Step();
    }
    Step(40);
    auto* board = engine::SceneManager::FindObjectOfType<LeaderboardController>();
    ASSERT_NE(board, nullptr);
    auto* close = board->GetComponent<engine::ScreenLayout>()->Find<ButtonBounce>("Safe/Panel/Close");
    ASSERT_NE(close, nullptr);
    // Read after the board has had 40 frames to open, so it is the resting scale that the bounce
    // must return to exactly.
    const glm::vec3 origin = close->transform().localScale();
    close->GetComponent<engine::Button>()->Press();
    // The first 12 frames bring the button to its bounce scale and the next 14 take it back, so
    // the two waits check both halves.
    Step(12);
    EXPECT_NEAR(close->transform().localScale().x, ButtonBounce::toScale.x, 0.01f);
    EXPECT_NEAR(close->transform().localScale().y, ButtonBounce::toScale.y, 0.01f);
    Step(14);
    EXPECT_EQ(close->transform().localScale(), origin);
}

// The run's announcements in a shipped run on an invincible car, past the lesson, from a record best.
struct AnnouncementCase
{
    const char* name;
    // Zero means no score is entered, so the banner has no best score to follow.
    int best;
    std::vector<std::string> announcements; // until the score passes 320
};

class BestScoreMessageTest : public ScreenFixture, public testing::WithParamInterface<AnnouncementCase>
{
};

TEST_P(BestScoreMessageTest, EachPlaceIsAnnouncedOnceAndOneAtATime)
{
    const AnnouncementCase& params = GetParam();
    auto* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
    ASSERT_NE(hub, nullptr);
    if (params.best > 0)
    {
        SaveManager::instance()->InsertScore(params.best, "Trainer");
    }
    // A crash would end the run before the score passes 320, so the car is made invincible.
    SaveManager::instance()->playerCheats.invincible = true;
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    hub->runButton->Press();
    auto* run = engine::SceneManager::FindObjectOfType<GameState>();
    ASSERT_NE(run, nullptr);
    // The run's state object exists before it is the active state, so the test waits up to 120
    // frames for it to reach the top.
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() != run; ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_EQ(GameManager::instance()->topState(), run);
    BestScoreMessage* banner = run->bestScoreMessage.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->followBestScore(), params.best != 0);
    std::vector<std::string> shown;
    bool wasShowing = false;
    const TrackManager& track = *run->trackManager.Get();
    // The loop goes on past a score of 320 while a banner still shows, so the last announcement is
    // seen to its end. The limit of 7200 frames, two minutes of play, keeps a stuck run from
    // looping forever.
    for (int frame = 0; frame < 60 * 120 && (track.score() <= 320 || banner->isShowing()); ++frame)
    {
        Step(1, k_Frame);
        // Only the change from hidden to showing adds a text, so a banner that stays up for many
        // frames is recorded once.
        if (banner->isShowing() && !wasShowing)
        {
            shown.push_back(banner->tmp_text->text());
        }
        // A text that changes while the banner stays up means one announcement replaced another.
        // Since wasShowing is set only after a text has been added, shown is never empty when
        // back() is called.
        ASSERT_FALSE(banner->isShowing() && wasShowing && banner->tmp_text->text() != shown.back())
            << "a new announcement cut the one showing short";
        wasShowing = banner->isShowing();
    }
    EXPECT_GT(track.score(), 320);
    EXPECT_EQ(shown, params.announcements);
    EXPECT_EQ(audio->CountPlayed("Fanfare"), static_cast<int>(params.announcements.size()))
        << "one per announcement";
}

// Places already covered by the best score are not announced. With a best of 140 both places
// follow BEST SCORE, with 200 the 15th drops out, and with 20000 nothing is announced because the
// run is watched only until just past 320.
INSTANTIATE_TEST_SUITE_P(
    Runs, BestScoreMessageTest,
    testing::Values(AnnouncementCase{"FirstRun", 0, {"15# POSITION", "14# POSITION"}},
                    AnnouncementCase{
                        "BestBelowTheRivals", 140, {"BEST SCORE", "15# POSITION", "14# POSITION"}},
                    AnnouncementCase{"BestBetweenRivals", 200, {"BEST SCORE", "14# POSITION"}},
                    AnnouncementCase{"EveryRivalPassed", 20000, {}}),
    [](const testing::TestParamInfo<AnnouncementCase>& testCase)
    { return std::string(testCase.param.name); });

} // namespace
