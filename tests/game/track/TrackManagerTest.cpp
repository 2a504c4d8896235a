/*
 * Drives a track manager through runs in stepped frames and checks the score, distance, countdown,
 * time scale, rank and scene state that come out. The tests build the scene first, then adjust the
 * record, catalogue or manager where needed, and then start: BeginMoving skips the countdown,
 * while a bare Begin followed by enough steps lets it run. Within a frame the manager measures the
 * car before the follower moves it, so several position checks allow for one frame's travel.
 */
#include "TrackManagerFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/track/placeholders/CollectableMagnetController.h"

#include <cmath>

namespace
{

class TrackManagerTest : public TrackManagerFixture
{
};

struct ScoreCase
{
    int multiplier;
    int expectedScore;
};

class TrackManagerScoreTest : public TrackManagerFixture, public ::testing::WithParamInterface<ScoreCase>
{
};

TEST_P(TrackManagerScoreTest, OneSecondAtTenUnitsAddsTheMultiplierPerUnit)
{
    BuildRun(10.0f);
    record().multiplier = GetParam().multiplier;
    BeginMoving();
    const int scoreBefore = track->score();
    const float distanceBefore = track->worldDistance();
    // Eight steps of 0.125 s make one second, so 10 units pass and a multiplier of 3 adds 30
    // points.
    Step(8, k_Step);
    EXPECT_EQ(track->multiplier(), GetParam().multiplier);
    EXPECT_EQ(track->score() - scoreBefore, GetParam().expectedScore);
    EXPECT_FLOAT_EQ(track->worldDistance() - distanceBefore, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, TrackManagerScoreTest,
                         ::testing::Values(ScoreCase{1, 10}, ScoreCase{3, 30}));

TEST_F(TrackManagerTest, StepsBelowOneUnitCarryTheirFraction)
{
    BuildRun(2.0f); // a quarter of a unit per frame
    record().multiplier = 2;
    BeginMoving();
    // At 0.25 units a frame the fourth frame completes the first whole unit and adds 1 × 2 points;
    // the eighth completes the second. Cutting each frame's travel to whole units on its own would
    // lose the quarters and leave the score at 0.
    const int expected[] = {0, 0, 0, 2, 2, 2, 2, 4};
    for (int frame = 0; frame < 8; ++frame)
    {
        Step(1, k_Step);
        EXPECT_EQ(track->score(), expected[frame]) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(track->worldDistance(), 2.0f);
}

TEST_F(TrackManagerTest, FirstFrameLaysOutSixSegmentsEndToEndWithoutMoving)
{
    BuildRun();
    track->Begin();
    EXPECT_FALSE(track->isAllSegmentsLoaded());
    Step(1, k_Step);
    ASSERT_TRUE(track->isAllSegmentsLoaded());
    const auto& live = track->segments();
    ASSERT_GE(live.size(), static_cast<size_t>(TrackManager::k_DesiredSegmentCount));
    const SegmentController* first = live.front().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "tutorialStart");
    EXPECT_TRUE(first->isStartSegment);
    for (size_t i = 1; i < live.size(); ++i)
    {
        EXPECT_EQ(live[i]->transform().position(), live[i - 1]->GetEndPosition()) << i;
    }
    EXPECT_FALSE(track->isMoving());
    EXPECT_FLOAT_EQ(track->worldDistance(), 0.0f);
    EXPECT_EQ(track->timeToStart(), TrackManager::k_CountdownToStartLength);
}

TEST_F(TrackManagerTest, CountdownSoundsOneSecondAfterTheLayoutAndReleasesTwoSecondsLater)
{
    BuildRun();
    AddSoundManager();
    track->startingTimeOffset = 0.5f;
    track->Begin();
    Step(1, k_Step); // the layout
    ASSERT_TRUE(track->isAllSegmentsLoaded());
    double soundAt = -1.0;
    double releasedAt = -1.0;
    float lastCountdown = TrackManager::k_CountdownToStartLength;
    const double laidOutAt = engine::Time::time();
    for (int frame = 0; frame < 400 && releasedAt < 0.0; ++frame)
    {
        Step(1, 1.0f / 60.0f);
        if (soundAt < 0.0 && audio->CountPlayed(TrackManager::k_Countdown) == 1)
        {
            soundAt = engine::Time::time();
        }
        if (track->isMoving())
        {
            releasedAt = engine::Time::time();
            // The frame before, the value was still above the window; this frame's step took it in.
            EXPECT_GT(lastCountdown, 0.5f);
            EXPECT_LE(lastCountdown - TrackManager::k_CountdownSpeed / 60.0f, 0.5f);
        }
        lastCountdown = track->timeToStart();
    }
    ASSERT_GE(soundAt, 0.0);
    ASSERT_GE(releasedAt, 0.0);
    EXPECT_NEAR(soundAt - laidOutAt, 1.0, 1.5 / 60.0);
    // The countdown runs from 3 at 1.25 units a second, so reaching the 0.5 window takes 2.5 /
    // 1.25 = 2 seconds. The tolerance is a frame and a half, as events are noticed at frame ends.
    EXPECT_NEAR(releasedAt - soundAt, 2.0, 1.5 / 60.0);
    EXPECT_EQ(audio->played().back().volume, 1.0f);
    // The value goes back to its rest once the car is away.
    Step(2, 1.0f / 60.0f);
    EXPECT_EQ(track->timeToStart(), TrackManager::k_CountdownToStartLength);
}

TEST_F(TrackManagerTest, AFrameThatJumpsTheWholeWindowStillReleases)
{
    BuildRun();
    track->startingTimeOffset = 0.1f;
    track->Begin();
    Step(1, k_Step);
    Step(3, 1.0f / 3.0f); // one second (the longest frame is a third): the sound
    ASSERT_EQ(track->timeToStart(), TrackManager::k_CountdownToStartLength);
    Step(7, 0.3f); // 0.375 units a frame, down to 0.375
    Step(1, 0.2f); // 0.125: just above the window
    // From 0.375, 0.2 s at 1.25 units a second takes off 0.25 and leaves 0.125, still over the 0.1
    // offset. The next 0.3 s takes off 0.375 and lands below minus 0.1, so no frame sees the value
    // inside the window and the release has to work without that.
    EXPECT_NEAR(track->timeToStart(), 0.125f, 1e-4f);
    EXPECT_FALSE(track->isMoving());
    Step(1, 0.3f); // -0.25: the window is jumped over
    EXPECT_TRUE(track->isMoving());
}

TEST_F(TrackManagerTest, AContinueKeepsTheRunAndRampsTimeUpWithInvincibility)
{
    BuildRun();
    int runStarts = 0;
    // The callback is static and captures a local by reference, so it is emptied at the end of the
    // test; left in place it would point at a dead variable in a later run.
    TrackManager::SetRunStartAnalytics([&runStarts] { ++runStarts; });
    BeginMoving();
    Step(16, k_Step);
    EXPECT_EQ(runStarts, 1);
    track->StopMove(); // the final crash
    const int score = track->score();
    const float distance = track->worldDistance();
    SegmentController* current = track->currentSegment();
    ASSERT_NE(current, nullptr);
    const glm::vec3 end = current->GetEndPosition();

    // The flag has to be set before Begin, which then keeps score and distance and does not report
    // a new run start.
    track->SetIsRerun(true);
    track->Begin();
    EXPECT_EQ(runStarts, 1);
    EXPECT_EQ(track->score(), score);
    EXPECT_FLOAT_EQ(track->worldDistance(), distance);
    EXPECT_FLOAT_EQ(CarZ(), end.z);
    EXPECT_FLOAT_EQ(car->transform().position().y, CharacterInputController::k_StartingPosition.y);

    for (int frame = 0; frame < 400 && !track->isMoving(); ++frame)
    {
        Step(1, 1.0f / 60.0f);
    }
    ASSERT_TRUE(track->isMoving());
    // Set to 0 at the release, then one frame's share of the 0.3 s ramp.
    EXPECT_NEAR(engine::Time::timeScale(), (1.0f / 60.0f) / 0.3f, 1e-4f);
    EXPECT_TRUE(collider->isInvincible());
    const double releasedAt = engine::Time::time();
    float previous = 0.0f;
    for (int frame = 0; frame < 120 && engine::Time::timeScale() < 1.0f; ++frame)
    {
        Step(1, 1.0f / 60.0f);
        EXPECT_GE(engine::Time::timeScale(), previous);
        previous = engine::Time::timeScale();
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(track->worldDistance(), distance);
    EXPECT_GE(track->score(), score);
    // Four seconds of game time of invincibility from the release.
    while (engine::Time::time() < releasedAt + 3.8)
    {
        Step(1, 1.0f / 60.0f);
    }
    EXPECT_TRUE(collider->isInvincible());
    while (engine::Time::time() < releasedAt + 4.2)
    {
        Step(1, 1.0f / 60.0f);
    }
    EXPECT_FALSE(collider->isInvincible());
    TrackManager::SetRunStartAnalytics({});
}

TEST_F(TrackManagerTest, AResumeFromPauseRampsTimeButGivesNoInvincibility)
{
    BuildRun();
    track->Begin();
    for (int frame = 0; frame < 400 && !track->isMoving(); ++frame)
    {
        Step(1, 1.0f / 60.0f);
    }
    Step(60, 1.0f / 60.0f); // the first countdown is over
    ASSERT_TRUE(track->isMoving());
    track->StopMove();
    // Starts the wait directly rather than through Begin, so the run goes on where it stood. With
    // these arguments the time ramp must happen but the collider must not turn invincible, unlike
    // after a continue.
    track->StartCoroutine(track->WaitToStart(true, false));
    for (int frame = 0; frame < 400 && !track->isMoving(); ++frame)
    {
        Step(1, 1.0f / 60.0f);
    }
    ASSERT_TRUE(track->isMoving());
    EXPECT_NEAR(engine::Time::timeScale(), (1.0f / 60.0f) / 0.3f, 1e-4f);
    EXPECT_FALSE(collider->isInvincible());
    // The ramp speeds itself up: its clock is the game clock it slows down.
    for (int frame = 0; frame < 120 && engine::Time::timeScale() < 1.0f; ++frame)
    {
        Step(1, 1.0f / 60.0f);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TrackManagerTest, LerpTimeReachesItsTargetAtTheEndTime)
{
    BuildRun();
    engine::Time::SetTimeScale(0.5f);
    Step(1, 0.1f);
    track->StartCoroutine(track->LerpTime(1.0f, 0.3f));
    // No frame runs between starting the coroutine and this check, so its first step has to happen
    // inside StartCoroutine.
    EXPECT_GT(engine::Time::timeScale(), 0.5f);
    for (int frame = 0; frame < 30 && engine::Time::timeScale() < 1.0f; ++frame)
    {
        Step(1, 0.1f);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TrackManagerTest, FloatingOriginKeepsTheCarNearTheOriginOnALongRun)
{
    // Each frame covers 30 × 0.125 = 3.75 units and 480 frames make 1800. Origin shifts must keep
    // positions small while the travelled distance keeps adding up, so a shift that leaked into
    // the distance would show in the total.
    BuildRun(30.0f);
    BeginMoving();
    float farthest = 0.0f;
    for (int frame = 0; frame < 480; ++frame) // a minute at 30 units per second
    {
        Step(1, k_Step);
        farthest = std::max(farthest, std::abs(CarZ()));
        ASSERT_LT(glm::length(track->currentPosition()), 105.0f) << "frame " << frame;
    }
    // Looser than the 105 above because the car moves after the manager measures: 105 + 3.75 stays
    // below 110.
    EXPECT_LT(farthest, 110.0f);
    EXPECT_FLOAT_EQ(track->worldDistance(), 1800.0f);
    // The car is still over the current segment after all the shifts, give or take the step it drove after
    // the manager last measured it.
    const SegmentController* current = track->currentSegment();
    ASSERT_NE(current, nullptr);
    EXPECT_GE(CarZ() - current->transform().position().z, 0.0f);
    EXPECT_LE(CarZ() - current->transform().position().z, current->worldLength() + 30.0f * k_Step);
}

TEST_F(TrackManagerTest, PassedSegmentsGoThirtyUnitsBehindTheCar)
{
    BuildRun(20.0f);
    BeginMoving();
    // These refs read as false once their segment is destroyed. A segment is added again on each
    // frame it is still in the past list, so the count at the end is of entries, not of distinct
    // segments.
    std::vector<engine::Ref<SegmentController>> seen;
    for (int frame = 0; frame < 200; ++frame)
    {
        Step(1, k_Step);
        // A segment behind the car gives a negative difference, so the bound lets it trail by the
        // removal distance plus the 2.5 units driven in one frame.
        for (const auto& past : track->pastSegments())
        {
            ASSERT_TRUE(past);
            // Measured before the car's own move of the frame.
            EXPECT_GE(past->GetEndPosition().z - CarZ(),
                      TrackManager::k_SegmentRemovalDistance - 20.0f * k_Step)
                << frame;
            seen.push_back(past);
        }
        EXPECT_LE(track->pastSegments().size(), 4u);
        EXPECT_LE(track->segments().size(), 7u);
    }
    // Everything seen behind the car is gone by now.
    int destroyed = 0;
    for (const auto& past : seen)
    {
        destroyed += past ? 0 : 1;
    }
    EXPECT_GT(destroyed, 0);
}

TEST_F(TrackManagerTest, DistanceRankRisesPastThreeHundredPerRankAndIsSaved)
{
    BuildRun(300.0f); // 37.5 units per frame
    record().rank = 2;
    BeginMoving();
    // 24 × 37.5 is exactly 900, which is not yet past the mark for rank 2; the next frame reaches
    // 937.5 and raises the rank to 3.
    Step(24, k_Step);
    EXPECT_FLOAT_EQ(track->worldDistance(), 900.0f);
    EXPECT_EQ(record().rank, 2);
    Step(1, k_Step);
    EXPECT_EQ(record().rank, 3);
    // Spoils the value in memory, so that a 3 after Read can come only from what was saved.
    record().rank = 0;
    ASSERT_TRUE(SaveManager::instance()->Read());
    EXPECT_EQ(record().rank, 3);
}

TEST_F(TrackManagerTest, EndReturnsTheUnusedInventoryAndTearsTheRunDown)
{
    BuildRun();
    BeginMoving();
    Step(4, k_Step);
    engine::GameObject* held = engine::GameObject::Create("HeldMagnet");
    car->inventory = held->AddComponent<CollectableMagnetController>();
    // The refs are copied before End empties both lists. Each must read false afterwards, which
    // shows that the segments were destroyed and not merely dropped from the lists.
    std::vector<engine::Ref<SegmentController>> made(track->segments().begin(), track->segments().end());
    made.insert(made.end(), track->pastSegments().begin(), track->pastSegments().end());

    track->End();
    Step(1, k_Step);
    ASSERT_NE(record().consumables.Find(CollectableType::MAGNET), nullptr);
    EXPECT_EQ(*record().consumables.Find(CollectableType::MAGNET), 1);
    EXPECT_FALSE(car->inventory);
    EXPECT_TRUE(track->segments().empty());
    EXPECT_TRUE(track->pastSegments().empty());
    for (const auto& segment : made)
    {
        EXPECT_FALSE(segment);
    }
    EXPECT_FALSE(track->gameObject().activeSelf());
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(track->timeToStart(), TrackManager::k_CountdownToStartLength);
}

TEST_F(TrackManagerTest, ZoneAtmosphereAndLightComeFromZoneZero)
{
    BuildRun();
    m_Data.zones[0].fogColor = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
    m_Data.zones[0].fogStart = 12.0f;
    m_Data.zones[0].fogEnd = 80.0f;
    m_Data.zones[0].lightColor = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    m_Data.zones[0].lightIntensity = 0.75f;
    auto* light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    track->gameLight = light;
    track->Begin();
    // No frame is stepped, so Begin itself must apply the first zone's fog and light; the zone
    // values are therefore set before it.
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogColor(), m_Data.zones[0].fogColor);
    EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 12.0f);
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 80.0f);
    EXPECT_EQ(light->color(), m_Data.zones[0].lightColor);
    EXPECT_EQ(light->intensity(), 0.75f);
}

TEST_F(TrackManagerTest, TheZoneStartBendsTheWorldAndItsEndStraightensIt)
{
    BuildRun(40.0f);
    BeginMoving();
    Step(1, k_Step);
    // Zone 0 is set up with Left followed by three None entries, and the None ones are dropped on
    // the way to the curver.
    EXPECT_EQ(curver->directions, std::vector<Direction>{Direction::Left});
    bool straightened = false;
    for (int frame = 0; frame < 200 && !straightened; ++frame)
    {
        Step(1, k_Step);
        const SegmentController* current = track->currentSegment();
        straightened = current != nullptr && current->isLastSegment && curver->isForceForward;
    }
    EXPECT_TRUE(straightened);
}

TEST_F(TrackManagerTest, ParallaxChildrenMoveByTheCarsOffsetTimesTheRatio)
{
    BuildRun();
    engine::GameObject* parallax = engine::GameObject::Create("Parallax");
    engine::GameObject* hills = engine::GameObject::Create("Hills", &parallax->transform());
    track->parallaxRoot = parallax;
    track->parallaxRatio = 0.5f;
    BeginMoving();
    // Placed by hand before the step: the manager runs ahead of the follower, so it works with
    // this exact position, not one a frame further on.
    car->transform().SetPosition(glm::vec3(0.0f, 0.84f, 3.0f));
    const glm::vec3 start = track->currentSegment()->transform().position();
    Step(1, k_Step);
    const glm::vec3 expected = (glm::vec3(0.0f, 0.84f, 3.0f) - start) * 0.5f;
    EXPECT_NEAR(hills->transform().position().z, expected.z, 1e-4f);
    EXPECT_NEAR(hills->transform().position().y, expected.y, 1e-4f);
    track->End();
    Step(1, k_Step);
    EXPECT_TRUE(parallax->children().empty());
}

TEST_F(TrackManagerTest, ANewRunSeedsTheGeneratorFromTheTrackSeed)
{
    BuildRun();
    track->SetTrackSeed(1234);
    track->Begin();
    // Begin may draw numbers too, but from the same seed it draws the same ones, so the next value
    // after it matches.
    const float first = engine::Random::value();
    track->End();
    track->Begin();
    EXPECT_EQ(engine::Random::value(), first);
}

TEST_F(TrackManagerTest, BeginWithoutTheCatalogueIsReportedAndDoesNothing)
{
    BuildRun();
    // Cleared after BuildRun, whose Install prepares the catalogue. The two frames show that the
    // fill does not start later either.
    ThemeDatabase::Instance()->isLoaded = false;
    engine::LogCapture log;
    track->Begin();
    Step(2, k_Step);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the track catalogue is not loaded"));
    EXPECT_TRUE(track->segments().empty());
}

} // namespace
