/*
 * Checks the rewriting of segment files that takes collectable placeholders out of their lanes and
 * makes them children of the walkable that carries them. Most tests wrap a few rows in a minimal
 * document, pass it to Adjust and compare the returned document, moves, notes and changed rows
 * with what the rows call for. Input that needs no move, or that is malformed, has to come back
 * equal to what went in. A second run over a result must change nothing, which is also checked on
 * the shipped segments. The last test writes a result to a temporary bundle, loads it through the
 * engine and measures where the coins stand.
 */
#include "TrackCatalogueFixture.h"

#include "engine/assets/AssetBundleLoader.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/track/loading/CollectableAdjuster.h"
#include "game/track/loading/TrackAssetFactories.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/placeholders/WalkableController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace
{
using engine::Json;
using glm::vec3;

// A bundle file holding one segment "S" with the given rows.
Json SegmentFile(const std::string& rows)
{
    // The rows are pasted in as text before parsing, so they must form a complete JSON list. The
    // nesting here is the path that Rows follows and that the keys of changedRows spell out.
    return Json::parse(R"({"assets": {"S": {"components": [{"component": "SegmentController", "rows": )" +
                       rows + "}]}}}");
}

// Returns a reference into the document, so the document has to be a named object that outlives
// its use.
const Json& Rows(const Json& document)
{
    return document["assets"]["S"]["components"][0]["rows"];
}

void ExpectNear(const vec3& actual, const vec3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

vec3 Vec3(const Json& value)
{
    return vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

// One coin and the place it should reach. The base line is read only when a walkable row is given,
// and it serves for both the base line and the position, because these coins have no offset of
// their own.
struct PlacementCase
{
    // Becomes part of the test name, so it must be unique within its table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* rows;                  // the coin is the collectable of the last row's center lane
    std::optional<size_t> walkableRow; // where it ends up; none when it stays
    vec3 baseLine{0.0f};
};

class CollectableAdjusterCase : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(CollectableAdjusterCase, PlaceholderGoesOntoTheWalkableThatCarriesIt)
{
    const PlacementCase& c = GetParam();
    const Json input = SegmentFile(c.rows);
    const CollectableAdjuster::Result result = CollectableAdjuster::Adjust(input);
    ASSERT_TRUE(result.ok) << result.error;
    // With no carrier expected, the document must be equal to the input and no row may be reported
    // as changed.
    if (!c.walkableRow)
    {
        EXPECT_TRUE(result.moves.empty());
        EXPECT_EQ(result.document, input);
        EXPECT_TRUE(result.changedRows.empty());
        return;
    }
    // Row numbers count from zero, so in a table entry with three rows the coin is in row 2.
    const size_t coinRow = Rows(input).size() - 1;
    ASSERT_EQ(result.moves.size(), 1u);
    const CollectableAdjuster::Move& move = result.moves[0];
    EXPECT_EQ(move.segment, "S");
    EXPECT_EQ(move.row, coinRow);
    EXPECT_EQ(move.lane, "center");
    EXPECT_EQ(move.walkableRow, *c.walkableRow);
    ExpectNear(move.baseLine, c.baseLine, "reported base line");

    const Json& rows = Rows(result.document);
    const Json& lane = rows[*c.walkableRow]["center"];
    // A lane holds either one object or a list of them; in the list cases the walkable is the
    // first entry.
    const Json& walkable = lane.is_array() ? lane[0] : lane;
    ASSERT_TRUE(walkable.contains("children")) << walkable.dump();
    ASSERT_EQ(walkable["children"].size(), 1u);
    const Json& placed = walkable["children"][0];
    EXPECT_EQ(placed["collectable"], "Single");
    ExpectNear(Vec3(placed["PositionBaseLine"]), c.baseLine, "PositionBaseLine");
    // A missing position counts as zero, which is what the ramp cases expect.
    ExpectNear(placed.contains("position") ? Vec3(placed["position"]) : vec3(0.0f), c.baseLine, "position");
    // Nothing collectable is left in the lane it came from.
    const Json& source = rows[coinRow];
    // The lane may be gone altogether if the coin was alone in it. If it shared the lane with its
    // walkable, the walkable stays and only the coin must be missing.
    if (source.contains("center"))
    {
        const Json& left = source["center"];
        for (const Json& entry : left.is_array() ? left : Json::array({left}))
        {
            EXPECT_FALSE(entry.contains("collectable")) << source.dump();
        }
    }
    // The changed row is named by its path in the document, for example
    // /assets/S/components/0/rows/1 for a coin in row 1.
    EXPECT_EQ(result.changedRows.count("/assets/S/components/0/rows/" + std::to_string(coinRow)), 1u);
}

// Height at which a coin stands on a platform; on the ramps of the table the base line stays at
// zero.
constexpr float k_Top = 2.5f;
// Depth of one row. A coin carried from one row back gets it once in z, from two rows back twice.
constexpr float k_D = SegmentController::laneTileDepth;

// A platform of length N carries coins in its own row and the N - 1 rows after it: length 3 in row
// 0 reaches row 2, at z = 2 * k_D, while length 2 does not. Ramps carry only within their own row.
// The search stops at the nearest walkable behind the coin in the same lane, so in
// NearestWalkableDecides the length 1 of row 1 blocks the length 3 of row 0, which would have
// reached. A coin that is already a child is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectableAdjusterCase,
    testing::Values(
        PlacementCase{"PlatformInLane",
                      R"([{"center": [{"walkable": "WalkableLenght1"}, {"collectable": "Single"}]}])", 0,
                      vec3(0, k_Top, 0)},
        PlacementCase{"RampInLane", R"([{"center": [{"walkable": "Ramp"}, {"collectable": "Single"}]}])", 0,
                      vec3(0.0f)},
        PlacementCase{
            "MovableRampInLane",
            R"([{"center": [{"walkable": "MovableRamp", "isMovable": true}, {"collectable": "Single"}]}])", 0,
            vec3(0.0f)},
        PlacementCase{
            "LengthTwoOneRowBack",
            R"([{"center": {"walkable": "WalkableLenght2"}}, {"center": {"collectable": "Single"}}])", 0,
            vec3(0, k_Top, k_D)},
        PlacementCase{
            "LengthThreeOneRowBack",
            R"([{}, {"center": {"walkable": "WalkableLenght3"}}, {"center": {"collectable": "Single"}}])", 1,
            vec3(0, k_Top, k_D)},
        PlacementCase{
            "LengthThreeTwoRowsBack",
            R"([{"center": {"walkable": "WalkableLenght3"}}, {}, {"center": {"collectable": "Single"}}])", 0,
            vec3(0, k_Top, 2 * k_D)},
        PlacementCase{
            "ComponentFormWalkable",
            R"([{"center": {"components": [{"component": "WalkableController", "type": "WalkableLenght2"}]}},
                          {"center": {"collectable": "Single"}}])",
            0, vec3(0, k_Top, k_D)},
        PlacementCase{"Nothing", R"([{}, {}, {"center": {"collectable": "Single"}}])", std::nullopt},
        PlacementCase{"FirstRowHasNothingBehind", R"([{"center": {"collectable": "Single"}}])", std::nullopt},
        PlacementCase{
            "LengthOneOneRowBack",
            R"([{"center": {"walkable": "WalkableLenght1"}}, {"center": {"collectable": "Single"}}])",
            std::nullopt},
        PlacementCase{"RampOneRowBack",
                      R"([{"center": {"walkable": "Ramp"}}, {"center": {"collectable": "Single"}}])",
                      std::nullopt},
        PlacementCase{
            "LengthTwoTwoRowsBack",
            R"([{"center": {"walkable": "WalkableLenght2"}}, {}, {"center": {"collectable": "Single"}}])",
            std::nullopt},
        PlacementCase{
            "NearestWalkableDecides",
            R"([{"center": {"walkable": "WalkableLenght3"}}, {"center": {"walkable": "WalkableLenght1"}},
                          {"center": {"collectable": "Single"}}])",
            std::nullopt},
        PlacementCase{"PlatformInAnotherLane",
                      R"([{"left": {"walkable": "WalkableLenght2"}}, {"center": {"collectable": "Single"}}])",
                      std::nullopt},
        PlacementCase{"AlreadyUnderAWalkable",
                      R"([{"center": {"walkable": "WalkableLenght2", "children": [{"collectable": "Single",
                          "PositionBaseLine": [0, 2.5, 4], "position": [0, 2.5, 4]}]}}, {}])",
                      std::nullopt}),
    [](const testing::TestParamInfo<PlacementCase>& testCase) { return std::string(testCase.param.name); });

TEST(CollectableAdjuster, KeepsTheOffsetAlongAndAcrossAndStandsOnTheTop)
{
    // Raised by hand to the top already, half a row forward and a little to the side, and written in full.
    const Json input = SegmentFile(R"([{"right": {"walkable": "WalkableLenght2", "position": [0, 0, 1]}},
        {"right": {"name": "Coins", "position": [0.5, 2.5, 2],
                   "components": [{"component": "CollectableController", "type": "Double"}]}}])");
    const CollectableAdjuster::Result result = CollectableAdjuster::Adjust(input);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.moves.size(), 1u);
    const Json& rows = Rows(result.document);
    // The coin was the only thing in this lane, so the lane itself is removed.
    EXPECT_FALSE(rows[1].contains("right"));
    const Json& placed = rows[0]["right"]["children"][0];
    EXPECT_EQ(placed["name"], "Coins");
    // The position is now relative to the walkable: x keeps 0.5, and z is the coin's own 2 plus
    // one row of 4 minus the walkable's own 1, which makes 5. The height was 2.5 already and must
    // not be raised a second time.
    ExpectNear(Vec3(placed["position"]), vec3(0.5f, k_Top, 2 + k_D - 1), "position");
    // The base line counts whole rows only, so neither the coin's side offset nor the walkable's
    // shift is in it. It goes into the component because this placeholder is written in component
    // form.
    ExpectNear(Vec3(placed["components"][0]["PositionBaseLine"]), vec3(0, k_Top, k_D), "base line");
    // A copy at the top level would belong to the short form of a placeholder, which this one does
    // not use.
    EXPECT_FALSE(placed.contains("PositionBaseLine"));
    EXPECT_EQ(
        CollectableAdjuster::Describe(result.moves[0]),
        "S row 1 right: collectable moved onto the WalkableLenght2 of row 0, PositionBaseLine (0, 2.5, 4)");
}

TEST(CollectableAdjuster, RotatedWalkableAndUnknownKindLeaveThePlaceholderWithANote)
{
    // The left lane uses a spelling that is not a known kind: the table above writes
    // WalkableLenght2. The center lane has a known kind, but turned by 10 degrees, so an offset
    // made of whole rows would not fit it.
    const Json input = SegmentFile(R"([{"center": {"walkable": "WalkableLenght2", "rotation": [0, 10, 0]},
                                         "left": {"walkable": "WalkableLength2"}},
                                        {"center": {"collectable": "Single"}, "left": {"collectable": "Single"}}])");
    const CollectableAdjuster::Result result = CollectableAdjuster::Adjust(input);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(result.document, input);
    // One note for each coin left in place, the left lane before the center one.
    ASSERT_EQ(result.notes.size(), 2u);
    EXPECT_NE(result.notes[0].find("row 1 left"), std::string::npos) << result.notes[0];
    EXPECT_NE(result.notes[0].find("'WalkableLength2'"), std::string::npos) << result.notes[0];
    EXPECT_NE(result.notes[1].find("row 1 center"), std::string::npos) << result.notes[1];
    EXPECT_NE(result.notes[1].find("rotated or scaled"), std::string::npos) << result.notes[1];
}

TEST(CollectableAdjuster, SecondRunChangesNothing)
{
    // The five moves are one onto the ramp of row 0 and four onto the length 3 of row 1: its own
    // Double, both entries of row 2, and the Single of row 3, two rows on. The Wall has no
    // walkable in its lane and stays.
    const Json input = SegmentFile(R"([
        {"center": [{"walkable": "Ramp"}, {"collectable": "Single"}]},
        {"center": [{"walkable": "WalkableLenght3"}, {"collectable": "Double"}], "left": {"collectable": "Wall"}},
        {"center": [{"collectable": "Single"}, {"collectable": "Jump"}]},
        {"center": {"collectable": "Single"}}])");
    const CollectableAdjuster::Result first = CollectableAdjuster::Adjust(input);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.moves.size(), 5u);
    EXPECT_TRUE(Rows(first.document)[1].contains("left")); // no walkable in that lane
    EXPECT_EQ(Rows(first.document)[1]["center"][0]["children"].size(), 4u);
    const CollectableAdjuster::Result second = CollectableAdjuster::Adjust(first.document);
    ASSERT_TRUE(second.ok);
    // The coins are children now and no longer entries of a lane, so the second run finds nothing
    // to move.
    EXPECT_TRUE(second.moves.empty());
    EXPECT_EQ(second.document, first.document);
}

// The number of moves in the first run is not checked, so the test holds whether or not the
// shipped file has been adjusted already. What counts is that the second run leaves the result of
// the first as it is.
TEST(CollectableAdjuster, ShippedSegmentsSettleAfterOneRun)
{
    const char* content = std::getenv("VROOMLY_CONTENT_DIR");
    // The test fails, and is not skipped, when the environment does not name the content folder.
    ASSERT_NE(content, nullptr);
    const auto file = std::filesystem::path(content) / "AssetBundles/Linux/themes/common/segments.json";
    const std::unique_ptr<Json> document = engine::AssetBundleLoader::ParseFile(file, "segments.json");
    ASSERT_NE(document, nullptr);
    const CollectableAdjuster::Result first = CollectableAdjuster::Adjust(*document);
    ASSERT_TRUE(first.ok) << first.error;
    const CollectableAdjuster::Result second = CollectableAdjuster::Adjust(first.document);
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.moves.empty());
    EXPECT_EQ(second.document, first.document);
}

struct BadInput
{
    const char* name;
    const char* json;
    // Only a part of the message; it has to appear both in the returned error and in the log.
    const char* error;
};

class CollectableAdjusterBadInput : public testing::TestWithParam<BadInput>
{
};

TEST_P(CollectableAdjusterBadInput, IsRefusedWithAMessageAndLeftAsItWas)
{
    const Json input = Json::parse(GetParam().json);
    // Has to exist before Adjust runs, or the error it logs would not be captured.
    engine::LogCapture log;
    const CollectableAdjuster::Result result = CollectableAdjuster::Adjust(input);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
    // Compares the whole document, so a move already made in an earlier segment would show up
    // here.
    EXPECT_EQ(result.document, input);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_TRUE(result.changedRows.empty());
}

// The messages lead to the fault by segment, row, lane and entry, all counted from zero: in [{},
// 3] the number is row 1, and in a left lane of [1] it is left[0]. A file that has assets but no
// segment among them is refused too, with the number of assets it holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectableAdjusterBadInput,
    testing::Values(
        BadInput{"List", R"([1, 2])", "not a segment file: expected a JSON object"},
        BadInput{"Settings", R"({"musicVolume": 1})", "not a segment file: no \"assets\""},
        BadInput{"ModelsOnly", R"({"assets": {"Cone": {"parts": []}, "Hill": {}}})",
                 "none of its 2 assets has a SegmentController"},
        BadInput{
            "NoRows",
            R"({"assets": {"Old": {"components": [{"component": "SegmentController", "pathParent": "Path"}]}}})",
            "segment 'Old': its SegmentController has no \"rows\""},
        BadInput{"RowsNotAList",
                 R"({"assets": {"S": {"components": [{"component": "SegmentController", "rows": {}}]}}})",
                 "segment 'S': \"rows\" is not a list"},
        BadInput{
            "RowNotAnObject",
            R"({"assets": {"S": {"components": [{"component": "SegmentController", "rows": [{}, 3]}]}}})",
            "segment 'S' row 1: expected an object"},
        BadInput{"LaneNotAnObject",
                 R"({"assets": {"S": {"components": [{"component": "SegmentController",
                     "rows": [{"center": "Coin"}]}]}}})",
                 "segment 'S' row 0 center: expected an object or a list"},
        // A later segment's fault stops the whole file, the good segment before it included.
        BadInput{"EntryNotAnObject",
                 R"({"assets": {"A": {"components": [{"component": "SegmentController", "rows": [
                     {"center": [{"walkable": "Ramp"}, {"collectable": "Single"}]}]}]},
                     "B": {"components": [{"component": "SegmentController", "rows": [{"left": [1]}]}]}}})",
                 "segment 'B' row 0 left[0]: expected an object"}),
    [](const testing::TestParamInfo<BadInput>& testCase) { return std::string(testCase.param.name); });

// The rewritten segment read by the game's own loader: the coins stand on the platform tops in play.
class CollectableAdjusterLoadTest : public TrackCatalogueFixture
{
protected:
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        Install();
        // Drops bundles that are still loaded, so that "segments" is read from the temporary
        // folder set next and not taken from an earlier load.
        engine::AssetBundleManager::UnloadAllAssetBundles();
        engine::AssetBundleManager::SetBaseLocation(m_Content.path().string() + "/");
        TrackAssetFactories::Register();
        IdleTrack(true);
    }

    // The bundle is unloaded while its temporary folder still exists: the folder is a member of
    // the fixture and goes only after this method has returned. The next test then starts without
    // it.
    void TearDown() override
    {
        engine::AssetBundleManager::UnloadAllAssetBundles();
        TrackCatalogueFixture::TearDown();
    }

    // Takes the document the way the game would: written to disk, loaded as a bundle, and its
    // segment "S" copied into the scene. Returns null if the bundle has no such asset, so the
    // caller has to check.
    SegmentController* LoadCopy(const Json& document)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the bundle is loaded from it.
        std::ofstream(m_Content.path() / "segments.json") << document.dump(2);
        const engine::AssetBundle& bundle =
            engine::AssetBundleManager::LoadAssetBundleImmediately("segments");
        engine::GameObject* source = bundle.LoadAsset("S");
        if (source == nullptr)
        {
            return nullptr;
        }
        SegmentController* copy = engine::Instantiate(*source->GetComponent<SegmentController>());
        // Set before the first frame of the copy runs.
        copy->assignedZoneIndex = 1;
        Step();
        return copy;
    }

    testing_support::TempDir m_Content;
};

TEST_F(CollectableAdjusterLoadTest, CoinsFloatOnThePlatformsAndRideWithThem)
{
    // The first coin shares row 0 with its platform. The second is in row 3, two rows behind the
    // start of the length 3 platform in row 1, which is its last carried row.
    const CollectableAdjuster::Result result = CollectableAdjuster::Adjust(SegmentFile(R"([
        {"right": [{"walkable": "WalkableLenght1"}, {"collectable": "Single"}]},
        {"center": {"walkable": "WalkableLenght3", "isMovable": true}},
        {},
        {"center": {"collectable": "Single"}}])"));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.moves.size(), 2u);
    // Started before the load, so that errors from reading the rewritten file are caught.
    engine::LogCapture log;
    SegmentController* segment = LoadCopy(result.document);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].message);

    const auto placeholders = segment->gameObject().GetComponentsInChildren<CollectableController>(true);
    // Fatal, because the loop and the slide check below index both placeholders.
    ASSERT_EQ(placeholders.size(), 2u);
    const float sink = CollectableController::k_SinkDepth;
    // Coins stand in the middle of the row they were written in, although another row now carries
    // them: with rows 4 deep, the second platform's row is centered at 1.5 * 4 = 6, and its coin's
    // base line adds 2 * 4, giving 14, which is 3.5 * 4. The height is the platform top less the
    // sink depth.
    const vec3 expected[] = {vec3(2.5f, k_Top - sink, 0.5f * k_D), vec3(0.0f, k_Top - sink, 3.5f * k_D)};
    for (size_t i = 0; i < placeholders.size(); ++i)
    {
        const CollectableController& placeholder = *placeholders[i];
        // The placeholder must hang directly under a walkable; that is what makes the coin move
        // with it.
        EXPECT_NE(placeholder.transform().parent()->gameObject().GetComponent<WalkableController>(), nullptr);
        ASSERT_EQ(placeholder.transform().childCount(), 1);
        engine::GameObject& coin = placeholder.transform().GetChild(0)->gameObject();
        EXPECT_EQ(coin.name(), "Coin");
        ExpectNear(coin.transform().position(), expected[i], "coin " + std::to_string(i));
    }
    // The movable platform carries its coin along when it slides.
    auto* platform = placeholders[1]->transform().parent()->gameObject().GetComponent<WalkableController>();
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(platform->isMovable);
    // World positions, so the movement of the platform above the coin shows in them.
    const vec3 before = placeholders[1]->transform().GetChild(0)->position();
    platform->Move();
    Step(10);
    const vec3 after = placeholders[1]->transform().GetChild(0)->position();
    EXPECT_LT(after.z, before.z);
    // The platform was written without a position and so starts at local z 0; its local z after
    // the slide is therefore the whole distance travelled, and the coin must have covered the
    // same.
    EXPECT_NEAR(after.z - before.z, platform->transform().localPosition().z, 1e-4f);
}

} // namespace
