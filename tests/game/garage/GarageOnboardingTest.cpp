/*
 * Drives the first-run lesson from start to end over the real scenes: a run is started from the
 * hub and ended, its results lead into the garage, a free bar is taken there, and closing the
 * garage starts the next run. The fixture's helpers step frames until a wanted state or scene
 * object appears, so the test waits on conditions with a frame limit instead of a fixed time.
 * Control passes between screens through two static flags on LoadoutState, which the test expects
 * to be cleared once acted on. At the end the saved record and the analytics log are compared with
 * what the lesson should have left.
 */
#include "GarageFixture.h"

#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/services/analytics/AnalyticsController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace garage_test;

// A new player's way through the lesson, in the shipped scenes, pressed as a player presses.
class GarageOnboardingTest : public GarageTest
{
protected:
    // Steps until the state is on top (or a few seconds have passed).
    bool StepUntilOnTop(const AState* state)
    {
        // The state is checked before a frame is stepped, so a state already on top costs no
        // frames. The limit of 300 turns a hang into a failed assertion.
        for (int frame = 0; frame < 300 && GameManager::instance()->topState() != state; ++frame)
        {
            Step(1, k_Frame);
        }
        return GameManager::instance()->topState() == state;
    }

    // Answers null after 200 frames without a usable garage, which the caller must assert on
    // before using the pointer.
    Garage* StepUntilGarageShows()
    {
        for (int frame = 0; frame < 200; ++frame)
        {
            auto* garage = engine::SceneManager::FindObjectOfType<Garage>();
            // Finding the object is not enough: while the transition screen is active the garage
            // is still covered, so a tap would not stand for what a player can do.
            if (garage != nullptr && !TransitionScreen::Instance()->isTransitionScreenActive)
            {
                return garage;
            }
            Step(1, k_Frame);
        }
        return nullptr;
    }

    // The cloud service's events in the analytics log, by name.
    static std::vector<std::string> CloudEvents()
    {
        // The log holds one JSON object per line, so it is parsed line by line, and the order of
        // the result is the order of logging.
        std::vector<std::string> events;
        std::ifstream log(AnalyticsEventLog::filePath());
        for (std::string line; std::getline(log, line);)
        {
            const engine::Json entry = engine::Json::parse(line);
            // find(...) == 0 accepts names that start with "tutorial", not those that merely
            // contain it. The defaults let entries without a channel or event be skipped.
            if (entry.value("channel", "") == "cloud" && entry.value("event", "").find("tutorial") == 0)
            {
                events.push_back(entry["event"]);
            }
        }
        return events;
    }
};

TEST_F(GarageOnboardingTest, TheFirstResultsLeadThroughTheFreeMagnetBarIntoTheNextRunAndEndTheOnboarding)
{
    // Enabled before the run starts, since the log read at the end must include the lesson's first
    // event.
    AnalyticsController::EnableAnalyticsWithLimitedTracking(true);
    ASSERT_EQ(record().ftueLevel, FTUE_LEVEL::ONBOARDING);
    const int coins = record().coins;
    auto* hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
    auto* run = engine::SceneManager::FindObjectOfType<GameState>(true);
    ASSERT_NE(run, nullptr);
    Tap(*hub->runButton.Get());
    ASSERT_TRUE(StepUntilOnTop(run));
    GameOverState* results = EndTheRun(*run);
    ASSERT_NE(results, nullptr);
    // Coins picked up in the run may raise the balance, so later checks compare with this value
    // and not with the one from before the run.
    const int coinsAfterTheRun = record().coins;
    EXPECT_GE(coinsAfterTheRun, coins);

    // The results single the garage button out in the onboarding layer.
    ASSERT_TRUE(results->tutorialLayer->activeInHierarchy());
    const auto* garageButton = results->garageButton->GetComponent<engine::Button>();
    EXPECT_EQ(results->garageButton->transform().parent(), &results->tutorialLayer->transform());
    // Singled out where it always sits: in the row of the back and dressing-room buttons, between them.
    engine::Canvas::ForceUpdateCanvases();
    const auto middle = [](const engine::GameObject& object)
    {
        const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre whatever the
        // pivot of the object.
        return (corners[0] + corners[2]) * 0.5f;
    };
    const engine::GameObject* back = results->gameObject().Find("Display/Safe/Buttons/Hub");
    const engine::GameObject* dressing = results->gameObject().Find("Display/Safe/Buttons/DressingRoom");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(dressing, nullptr);
    EXPECT_NEAR(middle(*results->garageButton).y, middle(*back).y, 1.0f);
    EXPECT_NEAR(middle(*results->garageButton).x, (middle(*back).x + middle(*dressing).x) * 0.5f, 1.0f);
    Tap(*garageButton);
    ASSERT_TRUE(StepUntilOnTop(hub));
    Garage* garage = StepUntilGarageShows();
    ASSERT_NE(garage, nullptr) << "the hub opens the garage at once";
    // The flag must be down again by now, or a later return to the hub would open the garage once
    // more.
    EXPECT_FALSE(LoadoutState::byPassToGarage);
    EXPECT_TRUE(garage->tutorialLayer->activeInHierarchy());
    EXPECT_TRUE(garage->magnetHand->activeInHierarchy());

    Tap(*garage->rows[0].upgradeButton.Get());
    // magnetBars counts bought bars only, so one free bar reads as 1 whatever the car starts with.
    EXPECT_EQ(SaveManager::instance()->GetUnlockedStats("Kart").magnetBars, 1);
    EXPECT_EQ(record().coins, coinsAfterTheRun) << "the lesson's bar is free";
    EXPECT_TRUE(garage->playHand->activeInHierarchy());

    Tap(ButtonAt(*garage, "Safe/Close"));
    ASSERT_TRUE(StepUntilOnTop(run)) << "closing the garage starts the next run";
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(Garage::garageScene));
    EXPECT_FALSE(LoadoutState::byPassToGame) << "the hub acted on the flag";
    const PlayerData& saved = Reloaded();
    EXPECT_EQ(saved.ftueLevel, FTUE_LEVEL::GAME_STARTED);
    EXPECT_EQ(saved.coins, coinsAfterTheRun);
    // The comparison covers the order and the count as well as the names, so an event sent twice
    // fails too.
    const std::vector<std::string> lesson = CloudEvents();
    EXPECT_EQ(lesson,
              (std::vector<std::string>{"tutorial_begin", "tutorial_complete", "tutorial_garage_complete"}));
}

} // namespace
