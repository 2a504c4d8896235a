#include "SegmentRoutes.h"

#include "ShippedSegments.h"

#include "game/scenes/MainScene.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "game/vehicle/CharacterInputController.h"

#include <string>
#include <vector>

namespace
{
using segment_routes::Need;
using segment_routes::Passable;
using segment_routes::Row;

Row Lanes(Need left, Need center, Need right)
{
    Row row;
    row.need = {left, center, right};
    return row;
}

Row All(Need need)
{
    return Lanes(need, need, need);
}

struct RouteCase
{
    const char* name;
    std::vector<Row> rows;
    bool passable;
};

// Rows that show each rule of the search once, from every lane.
std::vector<RouteCase> Cases()
{
    const Row free;
    Row rampLeft;
    rampLeft.ramp[0] = true;
    rampLeft.need = {Need::Free, Need::Block, Need::Block};
    Row platformLeft;
    platformLeft.platform[0] = true;
    platformLeft.need = {Need::Free, Need::Block, Need::Block};
    return {
        {"EmptyRows", {free, free}, true},
        {"ThreeTallPiecesInOneRow", {All(Need::Block)}, false},
        {"TwoLaneChangesBeforeTheFirstRow", {Lanes(Need::Block, Need::Block, Need::Free)}, true},
        {"OneGapThatMoves",
         {Lanes(Need::Free, Need::Block, Need::Block), Lanes(Need::Block, Need::Block, Need::Free)},
         false},
        {"JumpThenRaisedBarNextRow", {All(Need::Jump), All(Need::Slide)}, false},
        {"JumpThenRaisedBarTwoRowsOn", {All(Need::Jump), free, All(Need::Slide)}, false},
        {"JumpThenRaisedBarThreeRowsOn", {All(Need::Jump), free, free, All(Need::Slide)}, true},
        {"TwoLowPiecesInARowTakeOneJump", {All(Need::Jump), All(Need::Jump)}, true},
        {"FloatingBarRightAfterAJump", {All(Need::Jump), All(Need::JumpOrSlide)}, true},
        {"SecondJumpThreeRowsOn", {All(Need::Jump), free, free, All(Need::Jump)}, false},
        {"SecondJumpFourRowsOn", {All(Need::Jump), free, free, free, All(Need::Jump)}, true},
        {"FloatingBarsCanBeSlidUnder",
         {All(Need::JumpOrSlide), All(Need::JumpOrSlide), All(Need::JumpOrSlide)},
         true},
        {"PlatformWithoutRamp", {platformLeft}, false},
        {"RampOntoPlatform", {rampLeft, platformLeft, platformLeft}, true},
        {"DropOffAPlatformOntoARaisedBar", {rampLeft, platformLeft, All(Need::Slide)}, false},
    };
}

std::string CaseName(const ::testing::TestParamInfo<RouteCase>& info)
{
    return info.param.name;
}

class SegmentRoutesRules : public ::testing::TestWithParam<RouteCase>
{
};

TEST_P(SegmentRoutesRules, FromEveryLane)
{
    for (int lane = 0; lane < 3; ++lane)
    {
        EXPECT_EQ(Passable(GetParam().rows, lane), GetParam().passable) << "from lane " << lane;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SegmentRoutesRules, ::testing::ValuesIn(Cases()), CaseName);

TEST(SegmentRoutes, TwoLanePiecesCoverTheLanesTheyStandBetween)
{
    using Type = ObstacleController::ObstacleType;
    EXPECT_EQ(segment_routes::LanesCovered(Type::Double, 3), (std::vector<int>{0, 1}));
    EXPECT_EQ(segment_routes::LanesCovered(Type::DoubleJump, 4), (std::vector<int>{1, 2}));
    EXPECT_EQ(segment_routes::LanesCovered(Type::Double, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(segment_routes::LanesCovered(Type::LaneTackle, 1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(segment_routes::LanesCovered(Type::Full, 4), (std::vector<int>{1, 2}));
    EXPECT_EQ(segment_routes::Combine(Need::Jump, Need::Slide), Need::Block);
    EXPECT_EQ(segment_routes::Combine(Need::JumpOrSlide, Need::Slide), Need::Slide);
}

class ShippedSegmentRoutes : public ShippedSegments
{
};

// At the slowest and the fastest speed: movers are met earlier the slower the car.
TEST_F(ShippedSegmentRoutes, EverySegmentCanBeDrivenThroughFromEveryLane)
{
    const std::vector<const SegmentController*> segments = AllSegments();
    ASSERT_GT(segments.size(), 20u);
    for (const float speed : {MainScene::k_CarMinSpeed, MainScene::k_CarMaxSpeed})
    {
        for (const SegmentController* segment : segments)
        {
            ASSERT_NE(segment, nullptr);
            const std::vector<Row> rows = segment_routes::ReadRows(*segment, speed);
            EXPECT_EQ(rows.size(), segment->rows.size());
            for (int lane = 0; lane < 3; ++lane)
            {
                EXPECT_TRUE(Passable(rows, lane))
                    << segment->gameObject().name() << " from lane " << lane << " at speed " << speed;
            }
        }
    }
}

// A mover set off six rows ahead is met two rows early by a car at twice its speed, three at its speed.
TEST(SegmentRoutes, AMovableWalkableIsMetEarlierTheSlowerTheCar)
{
    const float sliding = ThemeData::walkableMovableSpeed;
    EXPECT_EQ(segment_routes::RowsEarlier(6.0f, 2.0f * sliding), 2);
    EXPECT_EQ(segment_routes::RowsEarlier(6.0f, sliding), 3);
    EXPECT_EQ(segment_routes::RowsEarlier(0.0f, sliding), 0);
}

TEST(SegmentRoutes, OpenRowsCountFromEitherEnd)
{
    Row rampLeft;
    rampLeft.ramp[0] = true;
    const Row free;
    const std::vector<Row> rows = {free, Lanes(Need::Jump, Need::Slide, Need::JumpOrSlide), rampLeft,
                                   free, Lanes(Need::Free, Need::Block, Need::Free),        free,
                                   free};
    EXPECT_EQ(segment_routes::OpenRows(rows, false), 2);
    EXPECT_EQ(segment_routes::OpenRows(rows, true), 2);
    EXPECT_EQ(segment_routes::OpenRows({free, free}, false), 2);
    EXPECT_EQ(segment_routes::OpenRows({All(Need::Block)}, true), 0);
}

// Any segment can follow any other, and the car may come out of one in any lane the next one blocks. Between
// the last row of one that blocks a lane and the first such row of the next, it needs the travel of one lane
// change at top speed (the car's highest track speed and a boost pad's surplus): each segment leaves half of
// it open at its start and half at its end.
TEST_F(ShippedSegmentRoutes, EverySeamLeavesALaneChangeAtTopSpeed)
{
    float boost = 0.0f;
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        for (const engine::GameObject* pad : zone.triggerableBooster)
        {
            const auto* booster =
                pad != nullptr ? pad->GetComponentInChildren<TriggerableBoosterController>(true) : nullptr;
            boost = booster != nullptr ? std::max(boost, static_cast<float>(booster->powerBoost)) : boost;
        }
    }
    ASSERT_GT(boost, 0.0f);
    const float laneChangeSpeed =
        engine::GameObject::Create("Car")->AddComponent<CharacterInputController>()->laneChangeSpeed;
    const float laneChange =
        SegmentController::laneTileWidth / laneChangeSpeed * (MainScene::k_CarMaxSpeed + boost);
    const int seamRows = static_cast<int>(std::ceil(laneChange / SegmentController::laneTileDepth));
    const int atStart = (seamRows + 1) / 2;
    const int atEnd = seamRows - atStart;
    ASSERT_GE(seamRows, 2); // a lane change at top speed is longer than a row
    for (const SegmentController* segment : AllSegments())
    {
        ASSERT_NE(segment, nullptr);
        const std::vector<Row> rows = segment_routes::ReadRows(*segment);
        EXPECT_GE(segment_routes::OpenRows(rows, false), atStart)
            << segment->gameObject().name() << ": no way in";
        EXPECT_GE(segment_routes::OpenRows(rows, true), atEnd)
            << segment->gameObject().name() << ": no way out";
    }
}

// The jumps' rhythm goes on over a seam: a jump that every lane asks for at the end of one segment and
// another at the start of the next must still be far enough apart.
TEST_F(ShippedSegmentRoutes, AnyTwoSegmentsInARowCanBeDrivenThrough)
{
    const std::vector<const SegmentController*> segments = AllSegments();
    std::vector<std::vector<Row>> rows;
    for (const SegmentController* segment : segments)
    {
        ASSERT_NE(segment, nullptr);
        rows.push_back(segment_routes::ReadRows(*segment));
    }
    for (size_t first = 0; first < segments.size(); ++first)
    {
        for (size_t second = 0; second < segments.size(); ++second)
        {
            std::vector<Row> both = rows[first];
            both.insert(both.end(), rows[second].begin(), rows[second].end());
            for (int lane = 0; lane < 3; ++lane)
            {
                EXPECT_TRUE(Passable(both, lane))
                    << segments[first]->gameObject().name() << " then "
                    << segments[second]->gameObject().name() << " from lane " << lane;
            }
        }
    }
}

TEST_F(ShippedSegmentRoutes, EachDifficultyHasEnoughSegments)
{
    using Type = LevelEditorEnums::SegmentType;
    const std::pair<Type, size_t> least[] = {
        {Type::Tutorial, 2}, {Type::Easy, 4},        {Type::Medium, 4}, {Type::MediumMovable, 3},
        {Type::Hard, 4},     {Type::HardMovable, 3}, {Type::Reward, 2}, {Type::Powerup, 2}};
    for (const auto& [type, count] : least)
    {
        EXPECT_GE(ThemeDatabase::Instance()->data->SegmentsOfType(type)->size(), count)
            << static_cast<int>(type);
    }
}

} // namespace
