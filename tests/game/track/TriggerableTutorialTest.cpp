/*
 * Plays the tutorial's lesson with scripted gestures: a start marker blocks the player's input, an
 * action marker freezes the world until one given move is made, and an end marker gives the input
 * back. The steps meet in shared state, namely the TutorialState flags, the global time scale and
 * the car. PlaceMarker runs a frame first so that the marker's model exists when Trigger() is
 * called. When an action ends, its flag clears at once, but the time scale and the hint follow in
 * the next frame, so tests step once more before they expect a running world.
 */
#include "TriggerableFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/track/placeholders/TutorialState.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Tutorial = TriggerableTutorialController;

class TriggerableTutorialTest : public TriggerableFixture
{
protected:
    // Every move the player can make, as a swipe and as its arrow key.
    struct Move
    {
        Direction direction;
        glm::vec2 swipe;
        engine::KeyCode key;
    };
    // The swipes are unit directions that Swipe scales to a fifth of the screen's width; up is
    // positive y.
    static constexpr Move k_Moves[] = {
        {Direction::Left, {-1.0f, 0.0f}, engine::KeyCode::LeftArrow},
        {Direction::Right, {1.0f, 0.0f}, engine::KeyCode::RightArrow},
        {Direction::Up, {0.0f, 1.0f}, engine::KeyCode::UpArrow},
        {Direction::Down, {0.0f, -1.0f}, engine::KeyCode::DownArrow},
    };

    // An action marker that has been reached: the world is frozen and waits.
    TriggerableController* ReachAction(Direction direction)
    {
        TriggerableController* action = PlaceMarker(Marker::Action, direction);
        action->Trigger();
        return action;
    }

    void ExpectWaiting(const TriggerableController& action, const std::string& after)
    {
        // Flag, time scale and hint have to agree while an action waits. The text tells which
        // input came before a failure.
        EXPECT_TRUE(TutorialState::Instance()->isTutorialActionActive) << after;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << after;
        EXPECT_TRUE(HintShown(action)) << after;
    }

    // What the car did: changed lane, jumped, slid, or (None) nothing.
    void ExpectMoved(Direction move) const
    {
        // Lanes run 0, 1, 2 from left to right and the car starts in 1, so this holds only for a
        // single move from the middle lane.
        const int lane = move == Direction::Left ? 0 : move == Direction::Right ? 2 : 1;
        EXPECT_EQ(car->GetCurrentLane(), lane);
        EXPECT_EQ(car->isJumping(), move == Direction::Up);
        EXPECT_EQ(car->isSliding(), move == Direction::Down);
    }

    void ExpectResumed(const TriggerableController& action)
    {
        // Also true when nothing was ever frozen, which the test of an action without a direction
        // uses.
        EXPECT_FALSE(TutorialState::Instance()->isTutorialActionActive);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(HintShown(action));
    }
};

TEST_F(TriggerableTutorialTest, AMarkerStartsTheTutorialWithItsHintHiddenAndTurned)
{
    ASSERT_TRUE(TutorialState::Instance()->isTutorialEnd);
    TriggerableController* action = PlaceMarker(Marker::Action, Direction::Left);
    // Placing the marker is enough to open the tutorial; Trigger has not been called yet.
    EXPECT_FALSE(TutorialState::Instance()->isTutorialEnd);
    EXPECT_FALSE(TutorialState::Instance()->isTutorialActionActive);
    const Tutorial* marker = MarkerOf(*action);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->tutorialTriggerType, Marker::Action);
    EXPECT_EQ(marker->direction, Direction::Left);
    EXPECT_FALSE(HintShown(*action));
    // The hint is one picture turned about z to point the asked way: Left is a quarter turn.
    EXPECT_NEAR(marker->tutorialUI->transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TriggerableTutorialTest, BetweenStartAndEndThePlayersSwipesDoNotSteer)
{
    // Both markers are placed before the car drives, since placing one runs a frame and can open
    // the tutorial again.
    TriggerableController* start = PlaceMarker(Marker::Start);
    TriggerableController* end = PlaceMarker(Marker::End);
    // The car's own controller must be running here, because it is what the blocked input would
    // have steered.
    DriveTheCar();
    // Set just before the trigger so that the start marker has a boost to take away.
    car->speedBoost = 20.0f;
    start->Trigger();
    EXPECT_TRUE(car->blockInput());
    EXPECT_EQ(car->speedBoost, 0.0f) << "the lesson runs at the track's own speed";
    EXPECT_FALSE(TutorialState::Instance()->isTutorialEnd);
    Swipe({-1.0f, 0.0f});
    Press(engine::KeyCode::RightArrow);
    EXPECT_EQ(car->GetCurrentLane(), 1);
    EXPECT_TRUE(car->blockInput());

    end->Trigger();
    EXPECT_FALSE(car->blockInput());
    EXPECT_TRUE(TutorialState::Instance()->isTutorialEnd);
    // The same swipe as before the end marker now changes lane, from 1 to 0.
    Swipe({-1.0f, 0.0f});
    EXPECT_EQ(car->GetCurrentLane(), 0);
}

TEST_F(TriggerableTutorialTest, AnActionFreezesTheWorldUntilItsMoveAndResumesTheFrameAfter)
{
    track->StartMove();
    TriggerableController* action = ReachAction(Direction::Left);
    ExpectWaiting(*action, "reached");
    // Game time stands still at time scale 0, so this value must be unchanged after any number of
    // waiting frames.
    const double frozenAt = engine::Time::time();

    Swipe({1.0f, 0.0f});
    ExpectWaiting(*action, "a swipe to the right");
    Swipe({0.0f, 1.0f});
    ExpectWaiting(*action, "a swipe up");
    EXPECT_EQ(car->GetCurrentLane(), 1);
    EXPECT_FALSE(car->isJumping());
    Step(30);
    ExpectWaiting(*action, "half a second of waiting");
    EXPECT_DOUBLE_EQ(engine::Time::time(), frozenAt);

    const glm::vec2 from{540.0f, 960.0f};
    // Drag is called directly because Swipe would play all its frames in one go, and this test has
    // to look between them.
    script->Drag(from, from + glm::vec2(-0.2f * static_cast<float>(engine::Screen::width()), 0.0f), 1);
    Step(); // the finger goes down
    ExpectWaiting(*action, "a touch");
    Step(); // the swipe
    // The car's controller is disabled in this test, so the lane change does not come from its
    // Update but from the action being answered.
    EXPECT_EQ(car->GetCurrentLane(), 0);
    EXPECT_FALSE(TutorialState::Instance()->isTutorialActionActive);
    // The flag is already down while the world still stands. Code that runs in this frame sees the
    // action finished but time not yet moving.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the world goes on in the next frame";
    Step();
    ExpectResumed(*action);
    // The scale came back during the last frame, so one more is run before the clock is expected
    // to be ahead.
    Step();
    EXPECT_GT(engine::Time::time(), frozenAt);
}

// The asked move and the device that finally makes it. The wrong moves are tried on both devices
// in each case.
struct ActionCase
{
    const char* name;
    Direction asked;
    bool byKey;
};

class TriggerableActionTest : public TriggerableTutorialTest, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(TriggerableActionTest, WaitsForExactlyTheAskedMoveBySwipeOrArrowKey)
{
    const ActionCase test = GetParam();
    track->StartMove();
    TriggerableController* action = ReachAction(test.asked);
    const Move* asked = nullptr;
    for (const Move& move : k_Moves)
    {
        if (move.direction == test.asked)
        {
            asked = &move;
            // The asked move would end the wait, so it is kept for after the loop. The other three
            // are tried as swipe and as key, six wrong inputs in all.
            continue;
        }
        Swipe(move.swipe);
        ExpectWaiting(*action, "another swipe");
        Press(move.key);
        ExpectWaiting(*action, "another key");
        // A wrong move must not only leave the world frozen but also leave the car in lane 1,
        // neither jumping nor sliding.
        ExpectMoved(Direction::None);
    }
    ASSERT_NE(asked, nullptr);
    if (test.byKey)
    {
        Press(asked->key);
    }
    else
    {
        Swipe(asked->swipe);
    }
    // No extra Step is needed: Swipe and Press run until the script is empty, and the world must
    // be going again by then.
    ExpectResumed(*action);
    ExpectMoved(test.asked);
}

std::string ActionName(const ::testing::TestParamInfo<ActionCase>& param)
{
    return param.param.name;
}

// Four directions, each by swipe and by key. A direction used here needs an entry in k_Moves.
INSTANTIATE_TEST_SUITE_P(Moves, TriggerableActionTest,
                         ::testing::Values(ActionCase{"LeftSwipe", Direction::Left, false},
                                           ActionCase{"LeftKey", Direction::Left, true},
                                           ActionCase{"RightSwipe", Direction::Right, false},
                                           ActionCase{"RightKey", Direction::Right, true},
                                           ActionCase{"UpSwipe", Direction::Up, false},
                                           ActionCase{"UpKey", Direction::Up, true},
                                           ActionCase{"DownSwipe", Direction::Down, false},
                                           ActionCase{"DownKey", Direction::Down, true}),
                         ActionName);

TEST_F(TriggerableTutorialTest, ATunnelEndsTheTutorialFlagsWithoutAnEndMarker)
{
    PlaceMarker(Marker::Start)->Trigger();
    TriggerableController* action = ReachAction(Direction::Down);
    ASSERT_FALSE(TutorialState::Instance()->isTutorialEnd);
    track->currentZone = 1;
    // PlaceKind runs its frame while the time scale is still 0, so a placeholder has to build its
    // model in a frozen world too.
    PlaceKind(TriggerableType::Tunnel)->Trigger();
    EXPECT_TRUE(TutorialState::Instance()->isTutorialEnd);
    EXPECT_FALSE(TutorialState::Instance()->isTutorialActionActive);
    // The tunnel clears the flags at once; time and hint come back one frame later, as after an
    // answered action.
    Step();
    ExpectResumed(*action);
}

TEST_F(TriggerableTutorialTest, AnActionAskingForNoMoveIsLoggedAndFreezesNothing)
{
    engine::LogCapture log;
    TriggerableController* action = ReachAction(Direction::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "an action marker asks for no move"));
    // The action is refused when it is reached, since no input could ever end its wait.
    ExpectResumed(*action);
}

TEST_F(TriggerableTutorialTest, AMarkerRemovedWhileItWaitsLetsTheWorldGoOn)
{
    TriggerableController* action = ReachAction(Direction::Up);
    ExpectWaiting(*action, "reached");
    engine::Destroy(&action->gameObject());
    // The asked move was never made, so the removal itself has to clear the flag and restore the
    // time scale. Otherwise the game would stay at scale 0 with no marker left to end it.
    Step();
    EXPECT_FALSE(TutorialState::Instance()->isTutorialActionActive);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TriggerableTutorialTest, ACatalogueWithoutAMarkerIsNamed)
{
    m_Data.triggerableTutorial = nullptr;
    engine::LogCapture log;
    TriggerableController* start = PlaceMarker(Marker::Start);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the catalogue has no triggerableTutorial"));
    EXPECT_TRUE(start->gameObject().children().empty());
    // The tutorial stays ended when no marker could be made, so no lesson is open that nothing
    // could finish.
    EXPECT_TRUE(TutorialState::Instance()->isTutorialEnd);
}
} // namespace
