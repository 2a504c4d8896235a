/*
 * Checks how missions are drawn, described, advanced by a run, claimed and left out of the save
 * file. The first tests work on single mission objects, made by the factory or directly, and feed
 * them RunProgress values in the order of a run: RunStart, then Update for each frame. The later
 * ones go through SaveManager, whose record owns the mission list, so they call Create first.
 * Draws come from the engine's shared random generator, which is seeded where a test counts
 * outcomes.
 */
#include "PersistenceTest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/persistence/PickupMission.h"
#include "game/persistence/SingleRunMission.h"
#include "game/persistence/SlidingMission.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <set>

using namespace persistence_testing;

namespace
{
// The defaults let a test name just the values it is about: Frame(10.0f, 30) is 10 along the run
// with 30 coins, not sliding.
RunProgress Frame(float distance, int coins = 0, bool sliding = false)
{
    return RunProgress{distance, coins, sliding};
}
} // namespace

class MissionTest : public PersistenceTest
{
};

// What one kind of mission must show: its four possible targets from easiest to hardest, whether
// it has a progress bar, and the key its description is looked up with.
struct KindCase
{
    MissionType type;
    MissionBase::Targets targets;
    bool progressBar;
    const char* textKey;
};

class MissionKindTest : public PersistenceTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(MissionKindTest, DrawsEveryTargetWithItsReward)
{
    const KindCase& kind = GetParam();
    // A set drops repeats, so 200 draws shrink to the distinct pairs of target and reward. The
    // fixed seed makes each run of the test draw the same ones.
    std::set<std::pair<float, int>> seen;
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i)
    {
        std::unique_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(kind.type);
        ASSERT_NE(mission, nullptr);
        // The factory returns a blank mission; Created draws the target and the reward. The
        // progress of 3 is set in between to prove that Created clears it.
        EXPECT_EQ(mission->max, 0.0f);
        EXPECT_EQ(mission->reward, 0);
        mission->progress = 3.0f;
        mission->Created();
        EXPECT_EQ(mission->progress, 0.0f);
        EXPECT_EQ(mission->GetMissionType(), kind.type);
        EXPECT_EQ(mission->HaveProgressBar(), kind.progressBar);
        seen.insert({mission->max, mission->reward});
    }
    // The reward follows the target's place, 75 for the first up to 300 for the fourth. Comparing
    // whole sets catches a missing pair as well as a target with the wrong reward.
    const std::set<std::pair<float, int>> expected = {
        {kind.targets[0], 75}, {kind.targets[1], 150}, {kind.targets[2], 225}, {kind.targets[3], 300}};
    EXPECT_EQ(seen, expected);
}

TEST_P(MissionKindTest, DescribesItselfWithItsKeyAndTheWholeTarget)
{
    std::string askedKey;
    MissionBase::SetTextLookup(
        [&](std::string_view key, std::string_view value)
        {
            // The key is copied into a string because a view may not outlive the call.
            askedKey = key;
            return "Text" + std::string(value);
        });
    std::unique_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(GetParam().type);
    mission->max = GetParam().targets[3];
    // The lookup adds no space, so the one in "Text 3500" has to arrive with the value: the
    // mission passes " 3500", without decimals.
    EXPECT_EQ(mission->GetMissionDesc(), "Text " + std::to_string(static_cast<int>(GetParam().targets[3])));
    EXPECT_EQ(askedKey, GetParam().textKey);

    // The lookup is shared by all missions and holds a reference to the local askedKey, so it must
    // be removed before this test returns. Without one the description is "###".
    MissionBase::SetTextLookup(nullptr);
    EXPECT_EQ(mission->GetMissionDesc(), "###");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissionKindTest,
    testing::Values(KindCase{MissionType::SINGLE_RUN, {1000, 2000, 2500, 3500}, false, "MISSION_RUN"},
                    KindCase{MissionType::PICKUP, {100, 200, 300, 500}, true, "MISSION_COIN"},
                    KindCase{MissionType::SLIDING, {100, 200, 300, 400}, true, "MISSION_SLIDE"}));

TEST_F(MissionTest, OnlyTheThreeKindsAreMissions)
{
    // Values that name no kind give null, not some default kind.
    EXPECT_EQ(MissionBase::GetNewMissionFromType(MissionType::MAX), nullptr);
    EXPECT_EQ(MissionBase::GetNewMissionFromType(static_cast<MissionType>(-1)), nullptr);
}

TEST_F(MissionTest, CompleteWhenProgressReachesTheTarget)
{
    PickupMission mission;
    mission.max = 100.0f;
    mission.progress = 99.0f;
    EXPECT_FALSE(mission.isComplete());
    mission.progress = 100.0f;
    EXPECT_TRUE(mission.isComplete());
    // Progress may run past the target, as one frame can add more than was missing; the mission
    // stays complete.
    mission.progress = 250.0f;
    EXPECT_TRUE(mission.isComplete());
}

TEST_F(MissionTest, ANewPlayerHoldsTwoMissionsOfTheTwelvePairs)
{
    SaveManager::Create();
    const auto& missions = record().MissionBaseList.missions;
    ASSERT_EQ(missions.size(), 2u);
    for (const auto& mission : missions)
    {
        const auto& targets = mission->GetMissionType() == MissionType::SINGLE_RUN
                                  ? SingleRunMission::k_Targets
                              : mission->GetMissionType() == MissionType::PICKUP ? PickupMission::k_Targets
                                                                                 : SlidingMission::k_Targets;
        // An unknown target gives index 4, the end of the list, and the assertion stops before the
        // reward is worked out from it. Index 2, for example, must pay 75 * 3 = 225.
        const auto index = std::find(targets.begin(), targets.end(), mission->max) - targets.begin();
        ASSERT_LT(index, 4) << mission->max;
        EXPECT_EQ(mission->reward, 75 * (index + 1));
        EXPECT_EQ(mission->progress, 0.0f);
    }
}

// Each new mission is of a kind drawn evenly from the three: none is left out, none is favoured.
TEST_F(MissionTest, TheDrawGivesEveryKindAboutAThirdOfTheTime)
{
    SaveManager::Create();
    // Seeded after Create, so that the missions drawn for the new player don't shift the sequence
    // counted here.
    engine::Random::InitState(11);
    auto& missions = record().MissionBaseList.missions;
    missions.clear();
    constexpr int k_Draws = 600;
    std::array<int, 3> drawn{};
    for (int i = 0; i < k_Draws; ++i)
    {
        SaveManager::instance()->AddMission();
        const auto kind = static_cast<size_t>(missions.back()->GetMissionType());
        // The kind is used as an index, so it is checked against the array first.
        ASSERT_LT(kind, drawn.size());
        ++drawn[kind];
    }
    for (size_t kind = 0; kind < drawn.size(); ++kind)
    {
        // An even draw gives about 200 of each kind. The bounds are 600 / 4 = 150 and 600 * 5 / 12
        // = 250, more than four standard deviations away, so they catch a skewed draw and not
        // chance.
        EXPECT_GT(drawn[kind], k_Draws / 4) << "kind " << kind;
        EXPECT_LT(drawn[kind], k_Draws * 5 / 12) << "kind " << kind;
    }
}

TEST_F(MissionTest, ASingleRunMissionFollowsTheRunAndStartsAgainWithTheNext)
{
    SingleRunMission mission;
    mission.max = 1000.0f;
    mission.RunStart(Frame(0.0f));
    mission.Update(Frame(400.0f));
    mission.Update(Frame(1001.0f));
    EXPECT_TRUE(mission.isComplete());
    // Progress is the distance of the current run, so a new start drops it to 0 even though the
    // target had been reached.
    mission.RunStart(Frame(0.0f));
    EXPECT_EQ(mission.progress, 0.0f);
    EXPECT_FALSE(mission.isComplete());
}

TEST_F(MissionTest, APickupMissionCountsCoinsOverSeveralRuns)
{
    PickupMission mission;
    mission.max = 100.0f;
    mission.RunStart(Frame(0.0f));
    // The coin count is the run's total and not an addition: 30 and then 60 make 60, not 90, and
    // the repeated 60 adds nothing.
    mission.Update(Frame(10.0f, 30));
    mission.Update(Frame(20.0f, 60));
    // A continue after a crash carries on with the same coin count.
    mission.Update(Frame(30.0f, 60));
    EXPECT_EQ(mission.progress, 60.0f);
    // The new run counts from 0 again while the progress stays: 60 + 25 = 85 is short of 100, and
    // 60 + 40 reaches it.
    mission.RunStart(Frame(0.0f));
    mission.Update(Frame(10.0f, 25));
    EXPECT_FALSE(mission.isComplete());
    mission.Update(Frame(20.0f, 40));
    EXPECT_EQ(mission.progress, 100.0f);
    EXPECT_TRUE(mission.isComplete());
}

TEST_F(MissionTest, ASlidingMissionGrowsOnlyWhileSliding)
{
    SlidingMission mission;
    mission.max = 100.0f;
    // Each update moves the remembered distance, sliding or not. From 50 to 60 nothing is added,
    // from 60 to 85 the slide adds 25, and from 85 to 90 nothing. Remembering slides alone would
    // give 85 - 50 = 35.
    mission.RunStart(Frame(50.0f));
    EXPECT_EQ(mission.previousWorldDistance(), 50.0f);
    mission.Update(Frame(60.0f));
    mission.Update(Frame(85.0f, 0, true));
    mission.Update(Frame(90.0f));
    EXPECT_EQ(mission.progress, 25.0f);
}

TEST_F(MissionTest, TheManagerPassesRunsToEveryMission)
{
    SaveManager::Create();
    auto& missions = record().MissionBaseList.missions;
    // The drawn missions are replaced by known ones, so that the numbers below can be exact.
    missions.clear();
    missions.push_back(std::make_unique<SingleRunMission>());
    missions.push_back(std::make_unique<SlidingMission>());
    missions[0]->max = 1000.0f;
    missions[1]->max = 100.0f;

    manager().StartRunMissions(Frame(10.0f));
    manager().UpdateMissions(Frame(500.0f, 0, true));
    // The same frames count differently: the single run takes the distance itself, 500, while the
    // slide takes the way since the start, 500 - 10 = 490. Only the second reaches its target, so
    // clearing it leaves none complete.
    EXPECT_EQ(missions[0]->progress, 500.0f);
    EXPECT_EQ(missions[1]->progress, 490.0f);
    EXPECT_TRUE(manager().AnyMissionComplete());
    missions[1]->progress = 0.0f;
    EXPECT_FALSE(manager().AnyMissionComplete());
}

TEST_F(MissionTest, ClaimingPaysTheRewardDrawsAReplacementAndSaves)
{
    SaveManager::Create();
    auto& missions = record().MissionBaseList.missions;
    // `claimed` refers to an object the list owns and must not be used after the claim takes it
    // out. `kept` stays valid, because moving a unique_ptr within the list does not move its
    // mission.
    MissionBase& claimed = *missions[0];
    const MissionBase* kept = missions[1].get();
    claimed.max = 200.0f;
    claimed.reward = 150;
    claimed.progress = 200.0f;

    manager().ClaimMission(claimed);
    // A new player's 300 coins and the reward of 150.
    EXPECT_EQ(record().coins, 450);
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions[0].get(), kept);
    EXPECT_EQ(missions[1]->progress, 0.0f);

    // Nothing here calls Save, so the coins can survive the restart only if the claim saved them.
    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 450);
}

TEST_F(MissionTest, AnIncompleteOrForeignMissionCannotBeClaimed)
{
    SaveManager::Create();
    MissionBase& held = *record().MissionBaseList.missions[0];
    held.progress = 0.0f;
    engine::LogCapture log;
    manager().ClaimMission(held);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't be claimed before it is complete"));

    // This mission is complete, so the one ground for refusing it is that it isn't in the player's
    // list.
    PickupMission foreign;
    foreign.max = 1.0f;
    foreign.progress = 1.0f;
    foreign.reward = 75;
    manager().ClaimMission(foreign);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not one the player holds"));
    // Checked after both refusals: neither may pay or change the list.
    EXPECT_EQ(record().coins, 300);
    EXPECT_EQ(record().MissionBaseList.missions.size(), 2u);
}

TEST_F(MissionTest, MissionsAreNeverWrittenToTheFile)
{
    SaveManager::Create();
    ASSERT_TRUE(manager().Save());
    // Searches the raw bytes without decoding them, as the encoded file holds the JSON text as it
    // is. The list appears as an empty object.
    EXPECT_NE(ReadFile(savePath()).find(R"("MissionBaseList":{},)"), std::string::npos);
}
