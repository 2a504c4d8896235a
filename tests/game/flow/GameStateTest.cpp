/*
 * Plays runs of the main scene through scripted input and checks the state that is on top during a
 * run: countdown, counters, pause, the offer after the final crash with its gem and ad continues,
 * and the power-up icons. Each test first loads the scene into the state pointer, because the
 * helpers reach the car, the track and the offer through it. Waiting is done frame by frame with a
 * limit, so a condition that never comes true ends the wait and shows up in the checks that
 * follow.
 */
#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsRewardedManager.h"
#include "game/flow/GameOverState.h"
#include "game/platform/HouseAdCard.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/ui/TimeBar.h"
#include "game/ui/UINavigationController.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"
#include "game/vehicle/PowerupIcon.h"

#include <cmath>
#include <set>
#include <string>

namespace
{

class GameStateTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = &engine::ScriptedInputBackend::Install();
    }

    // Follows the state's pointers without a check, so it can be used only after the scene has
    // loaded.
    CharacterInputController& Car() const { return *state->trackManager->characterController; }

    void StepUntilMoving()
    {
        // Gives up silently after 400 frames; a test that depends on the car moving has to check
        // that itself.
        for (int frame = 0; frame < 400 && !state->trackManager->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
    }

    // A tap on the middle of the layout's button, through the input as a finger gives it.
    void Tap(const engine::Component& screen, const char* path)
    {
        const auto* button = screen.GetComponent<engine::ScreenLayout>()->Find<engine::Button>(path);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(button, nullptr) << path;
        // Brings the layout up to date first: a panel shown only this frame could otherwise still
        // report old corners.
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // The mean of two opposite corners: (100, 40) and (300, 100) give (200, 70).
        Step(input->Tap((corners[0] + corners[2]) * 0.5f) + 1, k_Frame);
    }

    // Drives a while, then the final crash and the second's wait: the offer is up.
    void CrashAndWaitForTheOffer()
    {
        // Also lets a test call this again after a continue, when the car may still be waiting to
        // start.
        StepUntilMoving();
        Step(30, k_Frame);
        // Life is set to zero directly instead of steering into an obstacle, so the crash comes at
        // a known frame; the state notices it in the next one.
        Car().SetCurrentLife(0);
        Step(1, k_Frame);
        ASSERT_TRUE(state->isFinished());
        ASSERT_FALSE(state->isOfferShown()) << "the offer waits a second";
        const double crashedAt = engine::Time::time();
        // Game time is what is measured, with two seconds as the limit. The tolerance of 0.05
        // below is three frames at 60 a second.
        while (!state->isOfferShown() && engine::Time::time() - crashedAt < 2.0)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(state->isOfferShown());
        EXPECT_NEAR(engine::Time::time() - crashedAt, GameState::k_GameOverWait, 0.05)
            << "a second of game time";
    }

    engine::ScriptedInputBackend* input = nullptr;
    GameState* state = nullptr;
};

TEST_F(GameStateTest, TheRunBeginsFromTheHubsPlayButtonAndCountsDownThreeTwoOne)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetName(), "Game");
    std::string seen;
    for (int frame = 0; frame < 400 && !state->trackManager->isMoving(); ++frame)
    {
        Step(1, k_Frame);
        const engine::Text& countdown = *state->countdownText;
        // A digit counts only while its scale is above zero, and only when it differs from the
        // last one noted. Many frames of "3", then "2", then "1" therefore end up as "321", and a
        // digit that came back would show as an extra one.
        if (countdown.transform().localScale().x > 0.0f &&
            (seen.empty() || seen.back() != countdown.text()[0]))
        {
            seen += countdown.text();
        }
    }
    EXPECT_EQ(seen, "321");
    EXPECT_TRUE(state->trackManager->isMoving());
    Step(1, k_Frame);
    // The text is hidden by its scale and not by deactivating it, so the scale is what has to be
    // checked.
    EXPECT_EQ(state->countdownText->transform().localScale().x, 0.0f);
    EXPECT_FALSE(state->pauseButton->activeSelf()) << "no pause during a new player's lesson";
}

TEST_F(GameStateTest, CountersShowTheRunsCoinsGemsScoreAndMultiplier)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    StepUntilMoving();
    // Checked after a single frame, so that the display still shows the numbers set here.
    Car().SetCoins(12);
    Car().SetPremium(2);
    Step(1, k_Frame);
    EXPECT_EQ(state->coinText->text(), "12");
    EXPECT_EQ(state->premiumText->text(), "2");
    EXPECT_EQ(state->multiplierText->text(), "X" + std::to_string(state->trackManager->multiplier()));
    Step(30, k_Frame);
    state->trackManager->StopMove(); // the display runs a physics step behind: let coins in flight land
    Step(20, k_Frame);
    // By now the car may have picked up more, so the display is compared with the live count and
    // not with 12.
    EXPECT_EQ(state->coinText->text(), std::to_string(Car().coins()));
    EXPECT_EQ(state->scoreText->text(), std::to_string(state->trackManager->score()));
    EXPECT_GT(state->trackManager->score(), 0);
}

TEST_F(GameStateTest, TheFinalCrashWaitsASecondThenOffersAContinueForTwoGems)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    // One below the price of two, so the offer appears but its gem button has to be off.
    record().premium = 1;
    CrashAndWaitForTheOffer();
    EXPECT_FALSE(state->trackManager->isMoving());
    EXPECT_FALSE(Car().characterCollider->enabled()) << "nothing more is picked up";
    EXPECT_TRUE(Car().characterCollider->koParticle->gameObject().activeSelf()) << "the knock-out shows";
    EXPECT_EQ(state->premiumCurrencyReviveCost->text(), "2");
    EXPECT_EQ(state->premiumCurrencyOwned->text(), "1");
    EXPECT_FALSE(state->premiumForLifeButton->interactable()) << "one gem does not pay for a continue";
    EXPECT_TRUE(state->timeBar->isRunning());
}

TEST_F(GameStateTest, AContinueForGemsCostsTwoThenFiveAndANewRunCostsTwoAgain)
{
    state = LoadMain(true);
    ASSERT_NE(state, nullptr);
    record().premium = 10;
    StepUntilMoving();
    // One gem picked up in the run against a price of two: the record pays the full two, 10 to 8,
    // while the run's count stops at 0 instead of reaching -1.
    Car().SetPremium(1);
    CrashAndWaitForTheOffer();
    Tap(*state, "Display/Offer/Panel/Gems");
    EXPECT_EQ(record().premium, 8);
    EXPECT_EQ(Car().premium(), 0) << "the run's count never goes below zero";
    EXPECT_EQ(Car().currentLife(), 1);
    EXPECT_FALSE(state->isOfferShown());
    EXPECT_FALSE(state->isFinished());

    CrashAndWaitForTheOffer();
    // No new run has begun in between, so the price has gone up.
    EXPECT_EQ(state->premiumCurrencyReviveCost->text(), "5");
    Tap(*state, "Display/Offer/Panel/GiveUp");
    Step(2, k_Frame);
    auto* results = engine::SceneManager::FindObjectOfType<GameOverState>();
    ASSERT_EQ(GameManager::instance()->topState(), results);
    results->RunAgain();
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() != state; ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_EQ(GameManager::instance()->topState(), state);
    // The same state object serves the next run, so the raised price has to be put back when a new
    // run starts.
    EXPECT_EQ(state->premiumCostForRerun, 2);
    EXPECT_FALSE(state->trackManager->isRerun());
}

TEST_F(GameStateTest, TheCountdownBarRunningOutEndsTheRunInTheResults)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    CrashAndWaitForTheOffer();
    // Seconds into frames at 60 a second, and two more for the change of state: a bar of 5 s gives
    // 302 frames.
    Step(static_cast<int>(state->timeBar->duration * 60.0f) + 2, k_Frame);
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "GameOver");
}

TEST_F(GameStateTest, PastTheLessonThePauseControlShowsOnceTheCarMoves)
{
    state = LoadMain(true);
    ASSERT_NE(state, nullptr);
    StepUntilMoving();
    Step(2, k_Frame);
    EXPECT_TRUE(state->pauseButton->activeSelf());
}

TEST_F(GameStateTest, TheBackKeyAndTheWindowLosingFocusPauseAndResumeCountsDownAgain)
{
    state = LoadMain(true);
    ASSERT_NE(state, nullptr);
    // The key is played out within three frames, while the countdown is still running, so a pause
    // that ignored the countdown would show here.
    input->PressKey(engine::KeyCode::Escape);
    Step(3, k_Frame);
    EXPECT_FALSE(state->isPaused()) << "pausing during the countdown does nothing";
    StepUntilMoving();
    Step(10, k_Frame);
    Step(input->PressKey(engine::KeyCode::Escape) + 1, k_Frame);
    ASSERT_TRUE(state->isPaused());
    // Game time stands still from here on, but frames still step and input is still read; the
    // second press of the key depends on that.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(state->pauseMenu->activeSelf());
    EXPECT_FALSE(state->wholeUI->activeSelf());
    Step(input->PressKey(engine::KeyCode::Escape) + 1, k_Frame);
    EXPECT_FALSE(state->isPaused()) << "the back key resumes";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Time runs again at once while the track waits, so the time scale alone does not tell whether
    // the car is driving.
    EXPECT_FALSE(state->trackManager->isMoving()) << "a countdown first";
    StepUntilMoving();

    // The event the platform sends when the application is put aside; it has to reach the same
    // pause as the key does.
    engine::Engine::SendApplicationPause(true);
    Step(1, k_Frame);
    EXPECT_TRUE(state->isPaused());
    Tap(*state, "Display/Pause/Safe/Panel/Quit");
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() == state; ++frame)
    {
        Step(1, k_Frame);
    }
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "GameOver") << "quitting ends in the results";
}

TEST_F(GameStateTest, AContinueAdClosedEarlyRestartsTheBarAndCountsAgainstTheFivePerRun)
{
    state = LoadMain(true);
    ASSERT_NE(state, nullptr);
    record().premium = 10;
    // An ad has to be there before the crash, or the first offer would come up without its ad
    // button.
    for (int frame = 0; frame < 600 && !AdsRewardedManager::Instance()->isAdLoaded(RewardedType::Type1);
         ++frame)
    {
        Step(1, k_Frame);
    }
    // A bar long enough for the pool to load the next ad after each one shown (it looks every 5 s).
    state->timeBar->duration = 30.0f;
    CrashAndWaitForTheOffer();
    const float full = state->timeBar->duration;
    // The number of rounds is taken from the state's own limit, so the loop uses up exactly the
    // ads allowed in one run.
    for (int attempt = 1; attempt <= state->maxNumberOfConsecutiveAdsToRespawn; ++attempt)
    {
        // Ten seconds at most, twice the pool's interval and well inside the bar's thirty, so the
        // bar does not run out while the next ad loads.
        for (int frame = 0; frame < 60 * 10 && !state->adButton->activeSelf(); ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(state->adButton->activeSelf()) << "attempt " << attempt;
        Tap(*state, "Display/Offer/Panel/Ad");
        ASSERT_NE(HouseAdCard::current(), nullptr) << "attempt " << attempt;
        EXPECT_FALSE(state->timeBar->isRunning()) << "the bar waits for the ad";
        Step(30, k_Frame);
        // Pressed directly and not through a tap. The card is closed after only 30 frames, before
        // any reward is given.
        HouseAdCard::current()
            ->gameObject()
            .Find("Safe/CloseButton")
            ->GetComponent<engine::Button>()
            ->Press();
        Step(3, k_Frame);
        // Goes up although nothing was rewarded: an ad that is closed early uses up one of the
        // run's chances.
        EXPECT_EQ(state->currentNumberOfConsecutiveAdsToRespawn, attempt);
        ASSERT_TRUE(state->isOfferShown()) << "no continue without the reward";
        EXPECT_TRUE(state->timeBar->isRunning());
        // The bar has already run during the three frames stepped above, about 0.05 s, hence the
        // margin of 0.1.
        EXPECT_GT(state->timeBar->timeLeft(), full - 0.1f) << "the bar starts again from full";
        EXPECT_EQ(Car().currentLife(), 0);
    }
    // An ad has to be ready again before the button is checked; without one it would be hidden for
    // that reason and the limit would go unproved.
    for (int frame = 0; frame < 60 * 10 && !AdsRewardedManager::Instance()->isAdLoaded(RewardedType::Type1);
         ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_TRUE(AdsRewardedManager::Instance()->isAdLoaded(RewardedType::Type1));
    Step(2, k_Frame);
    EXPECT_FALSE(state->adButton->activeSelf()) << "five ads started in this run: no sixth";
    Tap(*state, "Display/Offer/Panel/Gems");
    EXPECT_FALSE(state->isFinished()) << "the gems button still works after the closed ads";
}

TEST_F(GameStateTest, RunningPowerUpsShowStackedIconsAndTwoEndingInOneFrameAreBothGoneInIt)
{
    state = LoadMain(true);
    ASSERT_NE(state, nullptr);
    StepUntilMoving();
    state->trackManager->StopMove(); // standing still: nothing is hit while the power-ups run
    Step(2, k_Frame);
    // Gives the car a copy of the catalogue's object, so that using it up leaves the catalogue's
    // own as it was. The copy is switched on explicitly and does not depend on the original being
    // active.
    auto start = [this](CollectableType type)
    {
        Collectable* shape = ConsumableDatabase::GetConsumbale(type);
        EXPECT_NE(shape, nullptr);
        Collectable* powerUp = engine::Instantiate(*shape);
        powerUp->gameObject().SetActive(true);
        Car().UseCollectable(*powerUp);
        return powerUp;
    };
    Collectable* magnet = start(CollectableType::MAGNET);
    Collectable* multiplier = start(CollectableType::MULTIPLIER);
    // The test rests on this: started in the same frame with equal lengths, both have to run out
    // in the same frame too.
    ASSERT_EQ(magnet->duration, multiplier->duration) << "the same car bars: the same length";
    Step(2, k_Frame);
    ASSERT_EQ(state->powerupIcons().size(), 2u);
    // A set, so two icons at the same height fall together into one entry; a size of 2 proves that
    // they stand apart.
    std::set<float> heights;
    for (const engine::Ref<PowerupIcon>& icon : state->powerupIcons())
    {
        EXPECT_TRUE(icon->gameObject().activeInHierarchy());
        EXPECT_EQ(icon->transform().parent(), &state->powerupZone->transform());
        EXPECT_TRUE(static_cast<bool>(icon->icon->sprite())) << "the power-up's picture";
        // The time left is rounded up: two frames into a power-up of 10 s, 9.97 s remain and the
        // icon still shows 10.
        EXPECT_EQ(icon->remaining->text(), std::to_string(static_cast<int>(std::ceil(magnet->duration))));
        heights.insert(icon->GetComponent<engine::RectTransform>()->anchoredPosition().y);
    }
    EXPECT_EQ(heights.size(), 2u) << "one under the other";
    size_t running = Car().consumables().size();
    ASSERT_EQ(running, 2u);
    // At most 3600 frames, one minute at 60 a second.
    for (int frame = 0; frame < 60 * 60 && running > 0; ++frame)
    {
        Step(1, k_Frame);
        running = Car().consumables().size();
        ASSERT_NE(running, 1u) << "both run out in the same frame";
        // Checked in the very frame in which the power-ups end; a list that dropped one icon per
        // frame would show 1 here against 0.
        EXPECT_EQ(state->powerupIcons().size(), running) << "each icon goes with its power-up";
    }
    EXPECT_EQ(running, 0u);
    Step(1, k_Frame);
    int shown = 0;
    for (const PowerupIcon* icon : state->powerupZone->GetComponentsInChildren<PowerupIcon>(true))
    {
        // Counts only icons that can be seen, so a hidden one left under the zone does not fail
        // the test.
        shown += icon->gameObject().activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, 0) << "no icon left on the display";
}

} // namespace
