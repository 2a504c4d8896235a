/*
 * Checks how ThemeDatabase chooses what comes next on the track: the segment for a progression
 * pattern, the next zone and sub-zone, and weighted scenery. Install points the database at m_Data
 * and builds the pools. Patterns and segment lists are changed in m_Data after that and take
 * effect directly, while changes to scenery or obstacle lists are followed by another pool build.
 * Random choices are tested by what holds for any order or by the set of results over many draws.
 */
#include "TrackCatalogueFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/track/run/Pooler.h"

#include <map>
#include <set>

namespace
{
using ZoneType = LevelEditorEnums::ZoneType;
using SegmentType = LevelEditorEnums::SegmentType;

class ThemeDatabaseTest : public TrackCatalogueFixture
{
};

TEST_F(ThemeDatabaseTest, PatternEndsAtItsLength)
{
    Install();
    m_Data.firstZoneProgressionPattern = {SegmentType::Easy, SegmentType::Easy, SegmentType::Medium};
    // Index 2 is the pattern's last entry and still has a segment to give; index 3 equals its
    // length, so the pattern is finished.
    EXPECT_FALSE(ThemeDatabase::CheckIfNextSegmentIsLastSegment(2, ZoneType::FirstZone));
    EXPECT_TRUE(ThemeDatabase::CheckIfNextSegmentIsLastSegment(3, ZoneType::FirstZone));
    // The default pattern is empty: finished at once.
    EXPECT_TRUE(ThemeDatabase::CheckIfNextSegmentIsLastSegment(0, ZoneType::DefaultZone));
}

TEST_F(ThemeDatabaseTest, UnknownZoneTypeIsReported)
{
    Install();
    engine::LogCapture log;
    EXPECT_FALSE(ThemeDatabase::CheckIfNextSegmentIsLastSegment(0, static_cast<ZoneType>(7)));
    EXPECT_EQ(ThemeDatabase::GetNextSegmentByZoneType(0, static_cast<ZoneType>(7), FTUE_LEVEL::GAME_STARTED),
              nullptr);
    // The zone type is valid this time and its pattern has an entry, so the lookup gets as far as
    // the segment type and fails there, with a message of its own.
    m_Data.defaultProgressionPattern = {static_cast<SegmentType>(42)};
    EXPECT_EQ(ThemeDatabase::GetNextSegmentByZoneType(0, ZoneType::DefaultZone, FTUE_LEVEL::GAME_STARTED),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CheckIfNextSegmentIsLastSegment switch defaulted"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetNextSegmentByZoneType switch defaulted"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetNextSegment switch defaulted"));
}

// Three templates and six draws make two full rounds, so the first three draws differ and each
// template ends with a count of 2. The index stays 0 because the pattern has a single entry; the
// variety comes from the bag alone.
TEST_F(ThemeDatabaseTest, ShuffleBagUsesEveryTemplateOnceBeforeRepeating)
{
    Install();
    m_Data.easySegments = {Segment("A"), Segment("B"), Segment("C")};
    m_Data.defaultProgressionPattern = {SegmentType::Easy};
    engine::Random::InitState(7);
    std::map<SegmentController*, int> counts;
    std::set<SegmentController*> firstThree;
    for (int draw = 0; draw < 6; ++draw)
    {
        SegmentController* drawn =
            ThemeDatabase::GetNextSegmentByZoneType(0, ZoneType::DefaultZone, FTUE_LEVEL::GAME_STARTED);
        ++counts[drawn];
        if (draw < 3)
        {
            firstThree.insert(drawn);
        }
    }
    EXPECT_EQ(firstThree.size(), 3u);
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [segment, count] : counts)
    {
        EXPECT_EQ(count, 2) << segment->name();
    }
}

// During onboarding both pattern entries give the guided segment and the bag of indexes is not
// even filled. The first draw after onboarding fills it with two indexes and takes one out, which
// leaves 1.
TEST_F(ThemeDatabaseTest, OnboardingShowsTheGuidedTutorialAndLeavesTheBag)
{
    Install();
    m_Data.tutorialSegments = {Segment("T1"), Segment("T2")};
    m_Data.guidedTutorialSegment = Segment("Guided");
    m_Data.tutorialProgressionPattern = {SegmentType::Tutorial, SegmentType::Tutorial};
    for (int index : {0, 1})
    {
        EXPECT_EQ(ThemeDatabase::GetNextSegmentByZoneType(index, ZoneType::Tutorial, FTUE_LEVEL::ONBOARDING),
                  m_Data.guidedTutorialSegment);
    }
    EXPECT_TRUE(ThemeDatabase::Instance()->randomTutorialSegmentIndexes.empty());
    SegmentController* drawn =
        ThemeDatabase::GetNextSegmentByZoneType(0, ZoneType::Tutorial, FTUE_LEVEL::GAME_STARTED);
    EXPECT_TRUE(drawn == m_Data.tutorialSegments[0] || drawn == m_Data.tutorialSegments[1]);
    EXPECT_EQ(ThemeDatabase::Instance()->randomTutorialSegmentIndexes.size(), 1u);
}

TEST_F(ThemeDatabaseTest, NextZoneIsNeverTheFirstNorTheCurrent)
{
    Install({"tutorial", "toy", "space", "beach", "japan"});
    const std::vector<std::string> names = {"tutorial", "toy", "space", "beach", "japan"};
    engine::Random::InitState(3);
    std::set<int> seen;
    // Leaving out zone 0 and the current zone 1 leaves 2, 3 and 4. With this many draws each of
    // them is expected to turn up, so the set shows both what is excluded and that nothing else
    // is.
    for (int draw = 0; draw < 200; ++draw)
    {
        seen.insert(ThemeDatabase::GetNewAvailableZoneFromCurrentZone(1, names));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// Leaving out the first and the current name would leave no choice, so zone 1 follows itself.
TEST_F(ThemeDatabaseTest, WithTwoNamesTheSecondAlwaysFollows)
{
    Install({"tutorial", "toy"});
    const std::vector<std::string> names = {"tutorial", "toy"};
    for (int draw = 0; draw < 20; ++draw)
    {
        EXPECT_EQ(ThemeDatabase::GetNewAvailableZoneFromCurrentZone(1, names), 1);
    }
}

// The only name left to choose, "moon", is not in the catalogue, so the answer falls back to index
// 1, which is "toy" there.
TEST_F(ThemeDatabaseTest, UnknownZoneNameGivesZoneOne)
{
    Install({"tutorial", "toy", "space"});
    EXPECT_EQ(ThemeDatabase::GetNewAvailableZoneFromCurrentZone(0, {"tutorial", "moon"}), 1);
}

TEST_F(ThemeDatabaseTest, SubZonesAreVisitedInACycle)
{
    Install({"tutorial"});
    ThemeZone& zone = ThemeDatabase::GetZone(0);
    // Repeats the first sub-zone to get three, as the test looks only at their indexes. From 0 the
    // steps give 1, 2, back to 0, then 1.
    zone.subZones.resize(3, zone.subZones[0]);
    int subZone = 0;
    std::vector<int> order;
    for (int step = 0; step < 4; ++step)
    {
        subZone = ThemeDatabase::GetNewAvailableSubZoneFromCurrentZone(0, subZone);
        order.push_back(subZone);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

// Two stored copies serve the first two calls. The third finds none left and gets a new copy, and
// a pooler that starts empty makes one per call, with its free count staying at 0. Install is not
// needed, since a pooler works from the model it is given.
TEST_F(ThemeDatabaseTest, PoolerHandsOutStoredCopiesFirst)
{
    engine::GameObject* model = Model("Cone");
    Pooler stocked(model, 2);
    EXPECT_EQ(stocked.freeCount(), 2);
    engine::GameObject* first = stocked.Get();
    engine::GameObject* second = stocked.Get();
    EXPECT_EQ(stocked.freeCount(), 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    engine::GameObject* third = stocked.Get();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    Pooler empty(model, 0);
    engine::GameObject* a = empty.Get();
    engine::GameObject* b = empty.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(empty.freeCount(), 0);
}

TEST_F(ThemeDatabaseTest, SceneryWeightsBecomeADrawList)
{
    Install({"tutorial"});
    ThemeSubZone& subZone = ThemeDatabase::GetSubZone(0, 0);
    subZone.environmentSize1 = {Model("A"), Model("B"), Model("C")};
    // Each index goes into the draw list as often as its weight says, so 3, 1, 0 becomes 0, 0, 0,
    // 1 and the third model cannot be drawn.
    subZone.environmentSize1DecimalChance = {3, 1, 0};
    subZone.environmentSize2DecimalChance = {0};
    // Install already built the lists from the fixture's weights, so they have to be built again
    // for the new ones.
    subZone.InitPools();
    EXPECT_EQ(subZone.ChanceList(EnvironmentController::EnvironmentType::Single),
              (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(subZone.ChanceList(EnvironmentController::EnvironmentType::Double).empty());
    engine::LogCapture log;
    // The size has a model, but its weight of 0 leaves the draw list empty, which gives null and
    // an error with the sub-zone's label.
    EXPECT_EQ(subZone.GetRandomEnvironmentByType(EnvironmentController::EnvironmentType::Double), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'tutorial/0' has no scenery of size Double"));
}

TEST_F(ThemeDatabaseTest, ZoneWithoutModelsOfAKindSaysWhich)
{
    Install({"space"});
    // Obstacle kind Down takes its models from this list. The pools are rebuilt after clearing it,
    // as they still held the model from Install.
    ThemeDatabase::GetZone(0).obstaclesSlide.clear();
    ThemeDatabase::PrepareObjectPools();
    engine::LogCapture log;
    EXPECT_EQ(ThemeDatabase::GetZone(0).GetRandomObstacleByType(ObstacleController::ObstacleType::Down),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "theme 'space': obstacle kind Down has no model"));
}

} // namespace
