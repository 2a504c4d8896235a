/*
 * Plays runs to their end and checks the results screen: its count-ups, what it saves and reports,
 * the rating question, and the ways out to the hub, the garage and another run. EndARun loads the
 * main scene on first use and reuses the same run afterwards, so a test that needs something from
 * before the end sets the run itself. Leaving a state takes several frames, which is why the tests
 * step until the top state changes or a frame limit is reached.
 */
#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/GameOverState.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/MissionUI.h"
#include "game/ui/TransitionScreen.h"
#include "game/vehicle/CharacterInputController.h"

#include <fstream>
#include <string>

namespace
{

class GameOverStateTest : public MainSceneFixture
{
protected:
    // A run that crashes and gives up at the offer: the results screen is on top.
    GameOverState* EndARun()
    {
        // Skipped when the test has loaded the scene itself, for example to read a counter between
        // loading and the end of the run.
        if (run == nullptr)
        {
            run = LoadMain();
        }
        // Null when the scene did not load, so callers assert on the result before using it.
        return run != nullptr ? EndTheRun(*run) : nullptr;
    }

    // Leaves the results screen for the hub and waits until the hub is on top.
    void LeaveToTheHub(GameOverState& results)
    {
        results.GoToLoadout();
        // The limit of 120 frames keeps a screen that never leaves from hanging the test; the
        // caller's check of the top state reports it.
        for (int frame = 0; frame < 120 && GameManager::instance()->topState() == &results; ++frame)
        {
            Step(1, k_Frame);
        }
    }

    GameState* run = nullptr;
};

TEST_F(GameOverStateTest, TheCountUpsReachTheRunsNumbersInASecondAndTheBadgeShowsAsTheyPassTheBest)
{
    GameOverState* results = EndARun();
    ASSERT_NE(results, nullptr);
    // The real run's numbers are replaced after its end and the animations started again, which
    // gives the count fixed targets whatever the run earned.
    results->deathEvent.score = 1234;
    results->deathEvent.coins = 57;
    // Lies between 0 and 1234, so the count has to cross it on the way.
    SaveManager::instance()->InsertScore(1000, "Lumo");
    results->GameOverAnimations();
    bool badgeBeforeTheBest = false;
    bool badgeAfterTheBest = false;
    for (int frame = 0; frame < 70; ++frame)
    {
        Step(1, k_Frame);
        const bool shown = results->bestScoreMarker->activeSelf();
        // Both flags collect over all frames, so one wrong frame is enough to fail. A count of
        // exactly 1000 has not passed the best yet.
        badgeBeforeTheBest |= shown && results->shownScore() <= 1000;
        badgeAfterTheBest |= !shown && results->shownScore() > 1000;
    }
    EXPECT_FALSE(badgeBeforeTheBest);
    EXPECT_FALSE(badgeAfterTheBest) << "the badge shows from the moment the count passes 1000";
    EXPECT_TRUE(results->bestScoreMarker->activeSelf());
    EXPECT_EQ(results->distanceText->text(), "1234");
    EXPECT_EQ(results->coinsText->text(), "57");
}

TEST_F(GameOverStateTest, ResultsSaveAtEntryAndAtExitWithTheScoreInTheTable)
{
    // Read after loading, so that saves made by the load do not count. It also sets the run, and
    // EndARun then does not load a second time.
    const int savesBefore = [this]
    {
        run = LoadMain();
        return SaveManager::instance()->savesRequested();
    }();
    GameOverState* results = EndARun();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(SaveManager::instance()->savesRequested(), savesBefore + 1) << "saved at entry";
    const int score = run->trackManager->score();
    EXPECT_GT(score, 0);
    LeaveToTheHub(*results);
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "Loadout");
    EXPECT_EQ(SaveManager::instance()->savesRequested(), savesBefore + 2) << "and at exit";
    ASSERT_FALSE(record().highscoreEntryList.highscores.empty());
    EXPECT_EQ(record().highscoreEntryList.highscores.front().score, score);
    // Emptied in memory first, so that the entry found after Read can only have come from the
    // file.
    record().highscoreEntryList.highscores.clear();
    ASSERT_TRUE(SaveManager::instance()->Read());
    ASSERT_FALSE(record().highscoreEntryList.highscores.empty());
    EXPECT_EQ(record().highscoreEntryList.highscores.front().score, score) << "in the file too";
}

TEST_F(GameOverStateTest, TheRunEndEventCarriesTheRunsCoinsGemsAndDistance)
{
    GameOverState* results = EndARun();
    ASSERT_NE(results, nullptr);
    std::ifstream file(dataDir() / "analytics.jsonl");
    std::string line;
    std::string runEnd;
    // Each line is one event; the last matching one is kept.
    while (std::getline(file, line))
    {
        if (line.find("production_zum_run_end") != std::string::npos)
        {
            runEnd = line;
        }
    }
    ASSERT_FALSE(runEnd.empty());
    EXPECT_NE(runEnd.find("\"zum_coin\":" + std::to_string(results->deathEvent.coins)), std::string::npos)
        << runEnd;
    // The field named score is compared with the distance, cut to a whole number: 152.9 is looked
    // for as 152.
    EXPECT_NE(
        runEnd.find("\"zum_score\":" + std::to_string(static_cast<int>(results->deathEvent.worldDistance))),
        std::string::npos)
        << runEnd;
}

TEST_F(GameOverStateTest, DuringTheOnboardingTheGarageButtonSitsInTheTutorialLayer)
{
    GameOverState* results = EndARun();
    ASSERT_NE(results, nullptr);
    // The layer depends on the onboarding level, so the test first makes sure that the run has not
    // moved the record past it.
    ASSERT_EQ(record().ftueLevel, FTUE_LEVEL::ONBOARDING);
    EXPECT_TRUE(results->tutorialLayer->activeSelf());
    EXPECT_EQ(results->garageButton->transform().parent(), &results->tutorialLayer->transform());
    EXPECT_FALSE(results->missionPopup->isOpen());
}

TEST_F(GameOverStateTest, TheGarageButtonGoesThroughTheHubToTheGarage)
{
    GameOverState* results = EndARun();
    ASSERT_NE(results, nullptr);
    engine::LogCapture log;
    results->OpenGarage();
    Step(90, k_Frame);
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "Loadout");
    // The flag is static and outlives the results screen; left set, it would send a later visit to
    // the hub on to the garage too.
    EXPECT_FALSE(LoadoutState::byPassToGarage) << "the hub acted on the flag";
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Garage"));
}

TEST_F(GameOverStateTest, TheFourthResultsScreenThatBeatsTheStoredBestAsksForARating)
{
    const std::string rateTitle = LocalizationController::Instance()->GetLocalizedStringByKey(
        LocalizationController::LOCALIZED_STRINGS::RATE_US_TITLE);
    // Looks the popup up anew on each call, since there may be none yet, and knows the rating one
    // by its title in the current language.
    auto ratingAsked = [&rateTitle]
    {
        const CustomizablePopup* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
        return popup != nullptr && popup->title->text() == rateTitle;
    };
    // The third results screen falls short of a stored best far beyond any run; the others beat it.
    const bool beatsTheBest[] = {true, true, false, true, true};
    // Runs through 1, 2, 2, 3, 4 over the five screens, so the question is due on the fifth
    // screen, index 4, and not on the fourth.
    int newBests = 0;
    GameOverState* results = nullptr;
    for (size_t i = 0; i < std::size(beatsTheBest); ++i)
    {
        if (results != nullptr)
        {
            // Later rounds go on from the results of the round before, keeping the scene and the
            // stored count; only the first round loads.
            results->RunAgain();
            for (int frame = 0; frame < 120 && GameManager::instance()->topState() != run; ++frame)
            {
                Step(1, k_Frame);
            }
        }
        else
        {
            run = LoadMain();
            ASSERT_NE(run, nullptr);
        }
        // An empty table lets any run be a new best; with the earlier scores kept, a shorter run
        // would fall short by chance.
        record().highscoreEntryList.highscores.clear();
        if (!beatsTheBest[i])
        {
            SaveManager::instance()->InsertScore(1000000, "Lumo");
        }
        results = EndARun();
        ASSERT_NE(results, nullptr) << "results screen " << i + 1;
        newBests += beatsTheBest[i] ? 1 : 0;
        // Gives the screen half a second's worth of frames to bring up the popup before its
        // absence is taken as a no.
        Step(30, k_Frame);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("HIGHSCORE_ACHIEVED"), newBests) << "results screen " << i + 1;
        EXPECT_EQ(ratingAsked(), i == 4) << "results screen " << i + 1;
    }
}

TEST_F(GameOverStateTest, LeavingWhileTheFadeOverTheResultsClearsStillLeaves)
{
    run = LoadMain(true);
    ASSERT_NE(run, nullptr);
    for (int frame = 0; frame < 400 && !run->trackManager->isMoving(); ++frame)
    {
        Step(1, k_Frame);
    }
    run->QuitToLoadout(); // as the pause menu's quit: the results show up under the clearing fade
    // Stops at the first frame in which the top has changed, so that the fade is caught while it
    // is still running.
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() == run; ++frame)
    {
        Step(1, k_Frame);
    }
    auto* results = engine::SceneManager::FindObjectOfType<GameOverState>();
    ASSERT_EQ(GameManager::instance()->topState(), results);
    // Checks the test's own premise: had the fade ended already, leaving would work without
    // showing anything about this case.
    ASSERT_TRUE(TransitionScreen::Instance()->isTransitionScreenActive) << "the fade still clears";
    LeaveToTheHub(*results); // the back key's action, at once
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "Loadout");
}

} // namespace
