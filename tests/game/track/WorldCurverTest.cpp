/*
 * Runs the world's bends on a stepped clock and checks the two strengths that the shaders read.
 * SetDirections fills the list and Play lets a sequence start from it: ten seconds bending, ten
 * holding, ten straightening and ten at rest, then the next bend. Pause and a time scale of 0 both
 * hold the strengths where they are. ForceForward drops the sequence and the list and straightens
 * first X, then Y; new directions are taken meanwhile but wait until it is done.
 */
#include "game/track/run/WorldCurver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

#include "support/EngineTest.h"

#include <vector>

namespace
{
constexpr float k_Step = 0.1f;

class WorldCurverTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_Curver = engine::GameObject::Create("WorldCurver")->AddComponent<WorldCurver>();
    }

    // Game seconds in steps of 0.1 s.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Step + 0.5f), k_Step); }

    // A playing curver with one zone of the given directions.
    void PlayZone(std::vector<Direction> directions)
    {
        m_Curver->SetDirections(directions);
        m_Curver->Play();
    }

    WorldCurver* m_Curver = nullptr;
};

TEST_F(WorldCurverTest, NoneEntriesAreLeftOutAndTheFirstZoneCallWins)
{
    const std::vector<Direction> first = {Direction::Left, Direction::None, Direction::Right,
                                          Direction::None};
    m_Curver->SetDirections(first);
    // The None entries go and the rest keep their order.
    EXPECT_EQ(m_Curver->directions, (std::vector<Direction>{Direction::Left, Direction::Right}));

    const std::vector<Direction> next = {Direction::Up, Direction::Down, Direction::Up, Direction::Down};
    m_Curver->SetDirections(next);
    // A list that is not empty is kept, so repeated calls within one zone change nothing. New
    // directions are taken only after the list has been emptied, as ForceForward and Reset do.
    EXPECT_EQ(m_Curver->directions, (std::vector<Direction>{Direction::Left, Direction::Right}));
}

TEST_F(WorldCurverTest, AZoneOfOnlyNoneNeverBends)
{
    const std::vector<Direction> none(4, Direction::None);
    m_Curver->Play();
    // 600 steps of 0.1 s are 60 s, longer than a whole 40 s bend cycle. The list stays empty after
    // filtering, so each call is handled afresh and must still start nothing.
    for (int i = 0; i < 600; ++i)
    {
        m_Curver->SetDirections(none); // as the track manager does while the zone's start segment is current
        Step(1, k_Step);
    }
    EXPECT_TRUE(m_Curver->directions.empty());
    EXPECT_FALSE(m_Curver->sequence.isActive());
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthX, WorldCurver::MIN_STRENGHT_X);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthY, WorldCurver::MIN_STRENGHT_Y);
}

TEST_F(WorldCurverTest, NothingBendsUntilTheTrackPlays)
{
    m_Curver->SetDirections(std::vector<Direction>{Direction::Right});
    // Directions alone are not enough: without Play, five seconds pass and no sequence is made.
    Run(5.0f);
    EXPECT_FALSE(m_Curver->sequence.isActive());
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthX, 0.0f);
}

struct BendCase
{
    const char* name;
    Direction direction;
    // Picks the strength that the direction bends: X for left and right, Y for up and down.
    float WorldCurver::*value;
    float target;
    // The value when straight, which is 0 for X but 0.001 for Y, so a straight world still has a
    // slight vertical curve.
    float rest;
};

class WorldCurverBendTest : public WorldCurverTest, public ::testing::WithParamInterface<BendCase>
{
};

TEST_P(WorldCurverBendTest, BendsInHoldsStraightensAndRestsOverFortySeconds)
{
    const BendCase bend = GetParam();
    PlayZone({bend.direction});
    // The clock reads 10 s after this run and the bend is full; after the next one it reads 20 s
    // and the hold ends.
    Run(10.0f);
    EXPECT_NEAR(m_Curver->*bend.value, bend.target, 1e-6f);
    Run(10.0f);
    EXPECT_NEAR(m_Curver->*bend.value, bend.target, 1e-6f);
    Run(5.0f);
    // At 25 s the way back is half over in time. The checks ask only for a value strictly between
    // target and rest, so they do not depend on the easing.
    const float halfWayBack = m_Curver->*bend.value;
    EXPECT_GT(std::abs(halfWayBack - bend.rest), 0.0f);
    EXPECT_LT(std::abs(halfWayBack - bend.rest), std::abs(bend.target - bend.rest));
    Run(5.0f);
    EXPECT_NEAR(m_Curver->*bend.value, bend.rest, 1e-6f);
    // From 30 s to 39.5 s the world is straight, yet the sequence is still active because the rest
    // is part of it.
    Run(9.5f);
    EXPECT_TRUE(m_Curver->sequence.isActive());
    EXPECT_NEAR(m_Curver->*bend.value, bend.rest, 1e-6f);
    // The next bend starts right after the rest.
    Run(1.0f);
    // At 40.5 s a new bend has begun. With one direction in the list, the same strength leaves its
    // rest value again.
    EXPECT_TRUE(m_Curver->sequence.isActive());
    EXPECT_NE(m_Curver->*bend.value, bend.rest);
}

std::string BendName(const ::testing::TestParamInfo<BendCase>& param)
{
    return param.param.name;
}

// The targets of Y are not even about its rest: Up travels 0.002 from 0.001, and Down travels
// 0.004.
INSTANTIATE_TEST_SUITE_P(
    Directions, WorldCurverBendTest,
    ::testing::Values(BendCase{"Left", Direction::Left, &WorldCurver::curveStrengthX, -0.35f, 0.0f},
                      BendCase{"Right", Direction::Right, &WorldCurver::curveStrengthX, 0.35f, 0.0f},
                      BendCase{"Up", Direction::Up, &WorldCurver::curveStrengthY, 0.003f, 0.001f},
                      BendCase{"Down", Direction::Down, &WorldCurver::curveStrengthY, -0.003f, 0.001f}),
    BendName);

TEST_F(WorldCurverTest, PausingFreezesTheBendAndPlayingGoesOnWhereItStopped)
{
    PlayZone({Direction::Left});
    Run(4.0f);
    const float stopped = m_Curver->curveStrengthX;
    // At 4 s of 10 the bend must be under way but unfinished, or the pause would have nothing to
    // freeze.
    ASSERT_LT(stopped, 0.0f);
    ASSERT_GT(stopped, -0.35f);

    m_Curver->Pause();
    Run(20.0f);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthX, stopped);

    m_Curver->Play();
    // 4 s before the pause and 6 s after it make the full ten, so the 20 paused seconds must not
    // count.
    Run(6.0f);
    EXPECT_NEAR(m_Curver->curveStrengthX, -0.35f, 1e-6f);
}

TEST_F(WorldCurverTest, TheBendStandsStillAtTimeScaleZero)
{
    PlayZone({Direction::Up});
    Run(3.0f);
    const float frozen = m_Curver->curveStrengthY;
    // The curver itself is not paused here; it stops because its tweens run on scaled time. The
    // last 7 s complete the 3 s already played.
    engine::Time::SetTimeScale(0.0f);
    Run(10.0f);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthY, frozen);
    engine::Time::SetTimeScale(1.0f);
    // The scale has to be back at 1 first, or these seconds would not count either.
    Run(7.0f);
    EXPECT_NEAR(m_Curver->curveStrengthY, 0.003f, 1e-7f);
}

TEST_F(WorldCurverTest, TheStrengthsReachTheShaderGlobalsEveryFrame)
{
    PlayZone({Direction::Right});
    Run(3.0f);
    const float x = m_Curver->curveStrengthX;
    const float y = m_Curver->curveStrengthY;
    // Paused before the extra frame, so the strengths cannot move between being read and being
    // compared. It also shows that the globals are written while paused.
    m_Curver->Pause();
    Step(1, k_Step);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrengthX"), x);
    // The vertical strength goes to the global without an axis letter, so the names of the two
    // globals are not symmetrical.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrength"), y);
    EXPECT_EQ(m_Curver->curveStrengthXID, engine::Shader::PropertyToID("_CurveStrengthX"));
    EXPECT_EQ(m_Curver->curveStrengthYID, engine::Shader::PropertyToID("_CurveStrength"));
}

TEST_F(WorldCurverTest, TwoForceForwardsInARowStartOneStraightening)
{
    PlayZone({Direction::Left});
    Run(10.0f);
    ASSERT_NEAR(m_Curver->curveStrengthX, -0.35f, 1e-6f);

    m_Curver->ForceForward(2.0f);
    // The count is taken after the first call, so a second set of tweens on the same strengths
    // would show as a higher number.
    const int afterFirst = engine::Tweens::activeCount();
    m_Curver->ForceForward(2.0f);
    EXPECT_EQ(engine::Tweens::activeCount(), afterFirst);
    EXPECT_TRUE(m_Curver->isForceForward);
    // Forcing the road straight also forgets the zone's directions, which makes room for the next
    // zone's.
    EXPECT_TRUE(m_Curver->directions.empty());
    EXPECT_FALSE(m_Curver->sequence.isActive());

    Run(2.0f);
    EXPECT_NEAR(m_Curver->curveStrengthX, 0.0f, 1e-6f);
    // The two straightenings follow each other, X in the first 2 s and Y in the next 2. Y takes
    // its time although it was at rest already, so the whole lasts 4 s.
    Run(2.0f);
    EXPECT_NEAR(m_Curver->curveStrengthY, 0.001f, 1e-7f);
    // One more frame for the flag to fall and the finished tweens to leave the count.
    Step(1, k_Step);
    EXPECT_FALSE(m_Curver->isForceForward);
    EXPECT_EQ(engine::Tweens::activeCount(), 0);
}

// A hit stops the track: the world keeps its shape until the car drives on, then straightens the rest.
TEST_F(WorldCurverTest, TheStraighteningHoldsWhileTheTrackStands)
{
    PlayZone({Direction::Left});
    Run(10.0f);
    m_Curver->ForceForward(2.0f);
    Run(1.0f);
    const float halfway = m_Curver->curveStrengthX;
    ASSERT_GT(halfway, -0.35f);
    ASSERT_LT(halfway, 0.0f);
    m_Curver->Pause();
    Run(5.0f);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthX, halfway);
    // The flag stays up during the pause, so no new bend can start in the middle of a
    // straightening.
    EXPECT_TRUE(m_Curver->isForceForward);
    m_Curver->Play();
    Run(1.0f);
    EXPECT_NEAR(m_Curver->curveStrengthX, 0.0f, 1e-6f);
    // X has used its 2 s in two halves around the pause. Y needs 2 s more, and the extra 0.1 s is
    // the frame in which the flag falls.
    Run(2.1f);
    EXPECT_FALSE(m_Curver->isForceForward);
}

TEST_F(WorldCurverTest, AStraighteningBegunWhileTheTrackStandsWaitsForIt)
{
    PlayZone({Direction::Left});
    Run(10.0f);
    m_Curver->Pause();
    m_Curver->ForceForward(2.0f);
    Run(3.0f);
    // Three seconds are more than X's 2 s, so a straightening that ignored the pause would be
    // finished by now.
    EXPECT_NEAR(m_Curver->curveStrengthX, -0.35f, 1e-6f);
    m_Curver->Play();
    Run(2.0f);
    EXPECT_NEAR(m_Curver->curveStrengthX, 0.0f, 1e-6f);
}

TEST_F(WorldCurverTest, NoBendStartsWhileStraighteningEvenWithNewDirections)
{
    PlayZone({Direction::Down});
    Run(5.0f);
    m_Curver->ForceForward(2.0f);
    // Accepted at once because ForceForward has just emptied the list, but not acted on yet.
    m_Curver->SetDirections(std::vector<Direction>{Direction::Left});
    Run(3.0f);
    EXPECT_FALSE(m_Curver->sequence.isActive());
    // The clock is now 4.5 s past ForceForward, beyond the 4 s that both straightenings take.
    Run(1.5f);
    EXPECT_FALSE(m_Curver->isForceForward);
    EXPECT_NEAR(m_Curver->curveStrengthY, 0.001f, 1e-7f);
    // Once straight, the next zone's directions take over.
    Run(2.0f);
    EXPECT_TRUE(m_Curver->sequence.isActive());
    EXPECT_LT(m_Curver->curveStrengthX, 0.0f);
}

TEST_F(WorldCurverTest, ResetRestsTheWorldAndKeepsThePauseFlag)
{
    PlayZone({Direction::Right, Direction::Up});
    Run(5.0f);
    m_Curver->Reset();
    EXPECT_FALSE(m_Curver->sequence.isActive());
    EXPECT_TRUE(m_Curver->directions.empty());
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthX, 0.0f);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthY, 0.001f);
    // Reset does not pause the curver. What keeps the world straight for the next 20 s is the
    // empty list.
    EXPECT_FALSE(m_Curver->pause);
    Run(20.0f);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthX, 0.0f);
    EXPECT_FLOAT_EQ(m_Curver->curveStrengthY, 0.001f);
}

TEST_F(WorldCurverTest, ACurverShownAgainGoesOnBending)
{
    PlayZone({Direction::Left});
    Run(5.0f);
    m_Curver->gameObject().SetActive(false);
    // Hiding the object ends its sequence but leaves the directions and the play state, so a new
    // sequence starts once it is shown, with no call to Play or SetDirections.
    EXPECT_FALSE(m_Curver->sequence.isActive());
    m_Curver->gameObject().SetActive(true);
    Run(1.0f);
    EXPECT_TRUE(m_Curver->sequence.isActive());
}

TEST_F(WorldCurverTest, TheWaitAndAnimationTimesAreStored)
{
    m_Curver->SetWaitTime(3.0f);
    // Set before the bend starts, so that the new sequence is made with the shorter time: the bend
    // is full after 1 s instead of 10.
    m_Curver->SetAnimationTime(1.0f);
    EXPECT_FLOAT_EQ(m_Curver->waitTime, 3.0f);
    PlayZone({Direction::Right});
    Run(1.0f);
    EXPECT_NEAR(m_Curver->curveStrengthX, 0.35f, 1e-6f);
    // The hold stays ten seconds whatever the stored wait.
    Run(9.5f);
    // The clock reads 10.5 s. The bend took 1 s, so a ten-second hold lasts until 11 s, while a
    // hold of the stored 3 s would have ended at 4 s.
    EXPECT_NEAR(m_Curver->curveStrengthX, 0.35f, 1e-6f);
}
} // namespace
