#include "LaneSwings.h"

#include "ShippedSegments.h"

#include "engine/physics/BoxCollider.h"
#include "game/scenes/MainScene.h"
#include "game/vehicle/CharacterInputController.h"

#include <string>
#include <vector>

namespace
{
using lane_swings::FindSqueeze;
using lane_swings::Rule;
using segment_routes::Need;
using segment_routes::Row;

constexpr Need F = Need::Free;
constexpr Need B = Need::Block;

Row Lanes(Need left, Need center, Need right)
{
    Row row;
    row.need = {left, center, right};
    return row;
}

// Rows of 4, lanes 2.5 apart, a car of 0.9 gliding at 20 while driving at 28, pieces 1 deep: a glide over one
// lane takes 4.9 of road, over two 8.4.
constexpr Rule k_Rule{2.5f, 4.0f, 20.0f, 28.0f, 0.9f, 1.0f, 0.5f};

struct SwingCase
{
    const char* name;
    std::vector<Row> rows;
    int squeezedRow; // -1: every glide fits
};

// The row with the right lane's ground raised: a ramp's start, or the platform after it.
Row RaisedRight(Row row, bool ramp)
{
    (ramp ? row.ramp : row.platform)[2] = true;
    return row;
}

std::vector<SwingCase> Cases()
{
    const Row free;
    return {
        {"OneLaneOverAFreeRow", {Lanes(B, B, F), free, Lanes(B, F, B)}, -1},
        {"OneLaneInTheNextRow", {Lanes(B, B, F), Lanes(B, F, B)}, 1},
        {"TwoLanesOverAFreeRow", {Lanes(B, B, F), free, Lanes(F, B, B)}, 2},
        {"TwoLanesOverTwoFreeRows", {Lanes(B, B, F), free, free, Lanes(F, B, B)}, -1},
        {"TheCarKeepsToTheLaneBothRowsLeaveOpen", {Lanes(B, F, F), Lanes(F, F, B)}, -1},
        {"AnOpenLaneThatLeadsNowhere", {Lanes(B, F, F), Lanes(F, F, B), Lanes(F, B, B)}, 2},
        {"JumpsOnTheWayGoOnDuringTheGlide",
         {Lanes(B, B, F), free, Lanes(Need::Jump, Need::Jump, Need::Jump), free, Lanes(F, B, B)},
         -1},
        {"AJumpAndASlideOnTheWaySplitTheRoad",
         {Lanes(B, B, F), free, Lanes(Need::Jump, F, Need::Slide), free, Lanes(F, B, B)},
         4},
        {"AJumpInTheLaneReachedStillCounts", {Lanes(B, B, F), free, Lanes(Need::Jump, Need::Jump, B)}, -1},
        // Over two lanes onto raised ground: by the ramp's start, which is half a row before its piece.
        {"AGlideOntoARampMeetsItsStart", {Lanes(F, B, B), free, free, RaisedRight(Lanes(B, B, F), true)}, -1},
        {"AGlideOntoAPlatformMeetsItsRamp",
         {Lanes(F, B, B), free, RaisedRight(free, true), RaisedRight(Lanes(B, B, F), false)},
         3},
    };
}

std::string CaseName(const ::testing::TestParamInfo<SwingCase>& info)
{
    return info.param.name;
}

class LaneSwingRules : public ::testing::TestWithParam<SwingCase>
{
};

TEST_P(LaneSwingRules, AsGivenAndMirrored)
{
    for (const bool mirrored : {false, true})
    {
        const std::vector<Row> rows = mirrored ? lane_swings::Mirrored(GetParam().rows) : GetParam().rows;
        const auto squeeze = FindSqueeze(k_Rule, rows);
        EXPECT_EQ(squeeze ? squeeze->toRow : -1, GetParam().squeezedRow)
            << (mirrored ? "mirrored" : "as given");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LaneSwingRules, ::testing::ValuesIn(Cases()), CaseName);

class ShippedLaneSwings : public ShippedSegments
{
protected:
    // The car as the main scene builds it, the lane sizes, and the deepest obstacle model of any zone.
    static Rule GameRule()
    {
        const CharacterInputController* car = MainScene::BuildCar();
        const auto* hitBox = car->gameObject().Find("CharacterCollider")->GetComponent<engine::BoxCollider>();
        Rule rule;
        rule.laneWidth = SegmentController::laneTileWidth;
        rule.rowDepth = SegmentController::laneTileDepth;
        rule.laneChangeSpeed = car->laneChangeSpeed;
        rule.topSpeed = car->maxSpeed; // the track's speed grows up to the car's
        rule.carLength = hitBox->size().z;
        rule.pieceDepth = DeepestObstacle();
        rule.slack = k_Slack;
        return rule;
    }

    static float DeepestObstacle()
    {
        float deepest = 0.0f;
        for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
        {
            for (const auto* models :
                 {&zone.obstaclesTall, &zone.obstaclesJump, &zone.obstaclesSlide, &zone.obstacleJumpAndSlide,
                  &zone.doubleObstacle, &zone.doubleObstacleJump, &zone.tripleObstacleJump,
                  &zone.tripleObstacleJumpAndSlide})
            {
                for (const engine::GameObject* model : *models)
                {
                    for (const engine::BoxCollider* box :
                         model->GetComponentsInChildren<engine::BoxCollider>(true))
                    {
                        deepest = std::max(deepest, box->size().z * box->transform().lossyScale().z);
                    }
                }
            }
        }
        return deepest;
    }

    static constexpr float k_Slack = 0.5f;
};

// No segment, either way round it can be shown, forces a lane change that cannot be made at top speed.
TEST_F(ShippedLaneSwings, EveryForcedLaneChangeFitsAtTopSpeed)
{
    const Rule rule = GameRule();
    ASSERT_GT(rule.pieceDepth, 0.0f);
    ASSERT_GT(rule.carLength, 0.0f);
    ASSERT_GT(rule.laneChangeSpeed, 0.0f);
    for (const SegmentController* segment : AllSegments())
    {
        ASSERT_NE(segment, nullptr);
        const std::vector<Row> rows = segment_routes::ReadRows(*segment);
        for (const bool mirrored : {false, true})
        {
            if (mirrored && !segment->canFlipAlongX)
            {
                continue;
            }
            const auto squeeze = FindSqueeze(rule, mirrored ? lane_swings::Mirrored(rows) : rows);
            EXPECT_FALSE(squeeze.has_value())
                << segment->gameObject().name() << (mirrored ? " mirrored" : "") << ": from row "
                << (squeeze ? squeeze->fromRow : 0) << " to row " << (squeeze ? squeeze->toRow : 0)
                << " no lane change fits (a glide over one lane takes " << rule.RoadFor(1) << ", over two "
                << rule.RoadFor(2) << ", rows " << rule.rowDepth << " with pieces " << rule.pieceDepth
                << " deep)";
        }
    }
}

// The car may come out of the segment before in any lane, pinned there at the last row before that segment's
// open end: from each lane, the lane changes this segment forces must still fit at top speed.
TEST_F(ShippedLaneSwings, EveryForcedLaneChangeFitsFromEveryLaneTheCarComesIn)
{
    const Rule rule = GameRule();
    const std::vector<const SegmentController*> segments = AllSegments();
    int openEnd = std::numeric_limits<int>::max();
    for (const SegmentController* segment : segments)
    {
        ASSERT_NE(segment, nullptr);
        openEnd = std::min(openEnd, segment_routes::OpenRows(segment_routes::ReadRows(*segment), true));
    }
    for (const SegmentController* segment : segments)
    {
        const std::vector<Row> rows = segment_routes::ReadRows(*segment);
        for (const bool mirrored : {false, true})
        {
            for (int lane = 0; lane < 3 && (!mirrored || segment->canFlipAlongX); ++lane)
            {
                const lane_swings::Entry entry{{lane}, -(openEnd + 1)};
                const auto squeeze = FindSqueeze(rule, mirrored ? lane_swings::Mirrored(rows) : rows, entry);
                EXPECT_FALSE(squeeze.has_value())
                    << segment->gameObject().name() << (mirrored ? " mirrored" : "") << " from lane " << lane
                    << ": row " << (squeeze ? squeeze->toRow : 0) << " cannot be reached at top speed";
            }
        }
    }
}

} // namespace
