/*
 * Drives the run state of the loaded main scene one frame at a time, with scripted keys and taps,
 * to check the countdown, the counters on screen and the pause between the final crash and the
 * next run. A test first stores the result of LoadMain() in `state` and stops if it is null,
 * because the helpers read through that pointer. Crashes and coin counts are set straight on the
 * car, and a step afterwards lets the state and the display take them up.
 */
#include "game/autoplay/MainSceneFixture.h"

#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <string>

namespace
{

class PlayLoopStateTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = &engine::ScriptedInputBackend::Install();
    }

    // Goes through `state`, so it may be called only after a test has assigned that pointer and
    // found it not null.
    CharacterInputController& Car() const { return *state->trackManager->characterController; }

    void StepUntilMoving()
    {
        // The limit of 400 frames keeps a run that does not start from hanging the test. The
        // helper reports nothing when it reaches the limit; the checks after the call have to show
        // it.
        for (int frame = 0; frame < 400 && !state->trackManager->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
    }

    engine::ScriptedInputBackend* input = nullptr;
    PlayLoopState* state = nullptr;
};

TEST_F(PlayLoopStateTest, TheRunBeginsOnceTheBundlesAreInAndCountsDownThreeTwoOne)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetName(), "Game");
    EXPECT_EQ(state->runCount(), 1);
    std::string seen;
    for (int frame = 0; frame < 400 && !state->trackManager->isMoving(); ++frame)
    {
        Step(1, k_Frame);
        const engine::Text& countdown = *state->countdownText;
        // A digit stays up for many frames but is recorded once: frames showing 3, 3, 2, 2, 1 give
        // "321". Frames with the text scaled to zero are skipped, and empty() is asked first
        // because back() needs a character.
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
}

TEST_F(PlayLoopStateTest, CountersShowTheRunsCoinsGemsAndScore)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    StepUntilMoving();
    Car().SetCoins(12);
    Car().SetPremium(2);
    Step(1, k_Frame);
    EXPECT_EQ(state->coinText->text(), "12");
    EXPECT_EQ(state->premiumText->text(), "2");
    Step(30, k_Frame);
    state->trackManager->StopMove(); // the display runs a frame behind the track: let the score settle
    Step(2, k_Frame);
    // The car drove on for 30 frames and may have picked up coins, so the text is compared with
    // the live count and no longer with 12.
    EXPECT_EQ(state->coinText->text(), std::to_string(Car().coins()));
    EXPECT_EQ(state->scoreText->text(), std::to_string(state->trackManager->score()));
    EXPECT_GT(state->trackManager->score(), 0);
}

TEST_F(PlayLoopStateTest, AfterTheFinalCrashASecondPassesBeforeAKeyStartsTheNextRun)
{
    state = LoadMain();
    ASSERT_NE(state, nullptr);
    int ended = 0;
    // The lambda holds `ended` by reference, so it must not be called after this test body
    // returns.
    state->onRunEnded = [&ended](const PlayLoopState::RunResult&) { ++ended; };
    StepUntilMoving();
    Step(60, k_Frame);
    Car().SetCurrentLife(0); // the final crash
    Step(1, k_Frame);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(state->isRunning());
    EXPECT_FALSE(state->trackManager->isMoving());
    EXPECT_FALSE(Car().characterCollider->enabled()) << "nothing more is picked up";
    EXPECT_TRUE(Car().characterCollider->koParticle->gameObject().activeSelf()) << "the knock-out shows";
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "save.bin"));

    input->PressKey(engine::KeyCode::Space);
    Step(30, k_Frame);
    EXPECT_EQ(state->runCount(), 1) << "a key within the second does nothing";
    EXPECT_FALSE(state->canRestart());

    // With the 30 frames before, this makes 61 after the crash frame, just over the second at 60
    // frames a second.
    Step(31, k_Frame);
    ASSERT_TRUE(state->canRestart());
    EXPECT_EQ(state->messageText->text(), "Tap or press a key to drive again!");
    input->Tap(glm::vec2(270.0f, 480.0f));
    Step(2, k_Frame);
    EXPECT_EQ(state->runCount(), 2);
    EXPECT_TRUE(state->isRunning());
    EXPECT_EQ(state->trackManager->score(), 0);
    EXPECT_EQ(Car().currentLife(), Car().maxLife);
    EXPECT_TRUE(Car().characterCollider->enabled());
    EXPECT_FALSE(Car().characterCollider->koParticle->gameObject().activeSelf());
}

} // namespace
