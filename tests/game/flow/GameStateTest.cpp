#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "game/flow/GameOverState.h"
#include "game/ui/TimeBar.h"
#include "game/ui/UINavigationController.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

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

    CharacterInputController& Car() const { return *state->trackManager->characterController; }

    void StepUntilMoving()
    {
        for (int frame = 0; frame < 400 && !state->trackManager->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
    }

    // A tap on the middle of the layout's button, through the input as a finger gives it.
    void Tap(const engine::Component& screen, const char* path)
    {
        const auto* button = screen.GetComponent<engine::ScreenLayout>()->Find<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
        Step(input->Tap((corners[0] + corners[2]) * 0.5f) + 1, k_Frame);
    }

    // Drives a while, then the final crash and the second's wait: the offer is up.
    void CrashAndWaitForTheOffer()
    {
        StepUntilMoving();
        Step(30, k_Frame);
        Car().SetCurrentLife(0);
        Step(1, k_Frame);
        ASSERT_TRUE(state->isFinished());
        ASSERT_FALSE(state->isOfferShown()) << "the offer waits a second";
        const double crashedAt = engine::Time::time();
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
        if (countdown.transform().localScale().x > 0.0f &&
            (seen.empty() || seen.back() != countdown.text()[0]))
        {
            seen += countdown.text();
        }
    }
    EXPECT_EQ(seen, "321");
    EXPECT_TRUE(state->trackManager->isMoving());
    Step(1, k_Frame);
    EXPECT_EQ(state->countdownText->transform().localScale().x, 0.0f);
    EXPECT_FALSE(state->pauseButton->activeSelf()) << "no pause during a new player's lesson";
}

TEST_F(GameStateTest, CountersShowTheRunsCoinsGemsScoreAndMultiplier)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    StepUntilMoving();
    Car().SetCoins(12);
    Car().SetPremium(2);
    Step(1, k_Frame);
    EXPECT_EQ(state->coinText->text(), "12");
    EXPECT_EQ(state->premiumText->text(), "2");
    EXPECT_EQ(state->multiplierText->text(), "X" + std::to_string(state->trackManager->multiplier()));
    Step(30, k_Frame);
    state->trackManager->StopMove(); // the display runs a physics step behind: let coins in flight land
    Step(20, k_Frame);
    EXPECT_EQ(state->coinText->text(), std::to_string(Car().coins()));
    EXPECT_EQ(state->scoreText->text(), std::to_string(state->trackManager->score()));
    EXPECT_GT(state->trackManager->score(), 0);
}

TEST_F(GameStateTest, TheFinalCrashWaitsASecondThenOffersAContinueForTwoGems)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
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
    Car().SetPremium(1);
    CrashAndWaitForTheOffer();
    Tap(*state, "Display/Offer/Panel/Gems");
    EXPECT_EQ(record().premium, 8);
    EXPECT_EQ(Car().premium(), 0) << "the run's count never goes below zero";
    EXPECT_EQ(Car().currentLife(), 1);
    EXPECT_FALSE(state->isOfferShown());
    EXPECT_FALSE(state->isFinished());

    CrashAndWaitForTheOffer();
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
    EXPECT_EQ(state->premiumCostForRerun, 2);
    EXPECT_FALSE(state->trackManager->isRerun());
}

TEST_F(GameStateTest, TheCountdownBarRunningOutEndsTheRunInTheResults)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    CrashAndWaitForTheOffer();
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
    input->PressKey(engine::KeyCode::Escape);
    Step(3, k_Frame);
    EXPECT_FALSE(state->isPaused()) << "pausing during the countdown does nothing";
    StepUntilMoving();
    Step(10, k_Frame);
    Step(input->PressKey(engine::KeyCode::Escape) + 1, k_Frame);
    ASSERT_TRUE(state->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(state->pauseMenu->activeSelf());
    EXPECT_FALSE(state->wholeUI->activeSelf());
    Step(input->PressKey(engine::KeyCode::Escape) + 1, k_Frame);
    EXPECT_FALSE(state->isPaused()) << "the back key resumes";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(state->trackManager->isMoving()) << "a countdown first";
    StepUntilMoving();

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

} // namespace
