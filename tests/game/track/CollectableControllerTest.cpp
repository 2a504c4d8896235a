/*
 * Tests how a CollectableController placeholder turns a pattern and a list of kinds into placed
 * collectables. The first part calls the static Layout and compares positions and entry numbers
 * with a table, with pictures of the letters and with the composed word. The second part mostly
 * uses the fixture's Place, which takes a function that configures the placeholder, a lane x and a
 * function that configures the segment, and then reads the result from the placeholder's children.
 * rotationOffset and the random generator outlive a placeholder, so tests that depend on their
 * values set them first.
 */
#include "CollectableFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using Pattern = CollectableController::CollectablePatternType;
using Kind = CollectableController::CollectableType;
using glm::vec3;

constexpr float k_W = SegmentController::laneTileWidth;
constexpr float k_D = SegmentController::laneTileDepth;

// Enough coin entries for every layout.
void AllCoins(CollectableController& placeholder, Pattern pattern)
{
    placeholder.type = pattern;
    // The highest entry a layout asks for is 6, in WalkableJump. Wall has nine positions, but they
    // share entry 0.
    placeholder.collectableTypes.assign(7, Kind::Coin);
}

// Lists the direct children in child order, so that index i can be compared with position i of the
// layout.
std::vector<engine::GameObject*> Placed(const CollectableController& placeholder)
{
    std::vector<engine::GameObject*> placed;
    for (int i = 0; i < placeholder.transform().childCount(); ++i)
    {
        placed.push_back(&placeholder.transform().GetChild(i)->gameObject());
    }
    return placed;
}

// Compares by component with a small tolerance, since the positions are sums of floats. The checks
// are non-fatal, so one wrong coin does not hide the others.
void ExpectNear(const vec3& actual, const vec3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// One row of the expected table. An entry is an index into collectableTypes, not the position's
// own number: positions may share an entry, as in Wall.
struct LayoutCase
{
    Pattern pattern;
    std::vector<CollectableController::Placement> expected;
};

class CollectableLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(CollectableLayoutTest, PositionsAndEntriesAreTheDesignersTable)
{
    const auto layout = CollectableController::Layout(GetParam().pattern);
    ASSERT_TRUE(layout.has_value());
    const auto& expected = GetParam().expected;
    ASSERT_EQ(layout->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ((*layout)[i].entry, expected[i].entry) << "position " << i;
        ExpectNear((*layout)[i].position, expected[i].position, "position " + std::to_string(i));
    }
}

// Each placement is written as its entry, then its position with x across the lanes, y up and z
// along the track. The order is part of the expectation: Wall goes column by column, left lane
// first and bottom to top, with entry 0 throughout so that one kind fills it. The last argument
// names each case after its pattern; gtest needs those names to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CollectableLayoutTest,
    testing::Values(
        LayoutCase{Pattern::Single, {{0, vec3(0)}}},
        LayoutCase{Pattern::Double, {{0, vec3(0)}, {1, vec3(0, 0, 2)}}},
        LayoutCase{Pattern::DiagonalLeft, {{0, vec3(0)}, {1, vec3(-1.25f, 0, 1)}, {2, vec3(-2.5f, 0, 2)}}},
        LayoutCase{Pattern::DiagonalRight, {{0, vec3(0)}, {1, vec3(1.25f, 0, 1)}, {2, vec3(2.5f, 0, 2)}}},
        LayoutCase{Pattern::DiagonalFull, {{0, vec3(0)}, {1, vec3(-1.25f, 0, 2)}, {2, vec3(1.25f, 0, 2)}}},
        LayoutCase{Pattern::Jump,
                   {{0, vec3(0, 0.5f, -4)},
                    {1, vec3(0, 1.1f, -2.4f)},
                    {2, vec3(0, 1.7f, 0)},
                    {3, vec3(0, 2.4f, 1.6f)},
                    {4, vec3(0, 2.3f, 3.6f)},
                    {5, vec3(0, 1.1f, 5.6f)}}},
        LayoutCase{Pattern::WalkableJump,
                   {{0, vec3(0, 0.5f, 0)},
                    {1, vec3(0, 1.1f, 2)},
                    {2, vec3(0, 2.0f, 4)},
                    {3, vec3(0, 2.7f, 6)},
                    {4, vec3(0, 2.4f, 8)},
                    {5, vec3(0, 1.4f, 10)},
                    {6, vec3(0, 0.5f, 12)}}},
        LayoutCase{Pattern::Wall,
                   {{0, vec3(-k_W, 0.5f, 0)},
                    {0, vec3(-k_W, 1.5f, 0)},
                    {0, vec3(-k_W, 2.5f, 0)},
                    {0, vec3(0, 0.5f, 0)},
                    {0, vec3(0, 1.5f, 0)},
                    {0, vec3(0, 2.5f, 0)},
                    {0, vec3(k_W, 0.5f, 0)},
                    {0, vec3(k_W, 1.5f, 0)},
                    {0, vec3(k_W, 2.5f, 0)}}}),
    [](const testing::TestParamInfo<LayoutCase>& testCase)
    { return std::string(CollectableController::PatternName(testCase.param.pattern)); });

// The coins of a letter drawn back as a picture, top row first, as the car sees it (+x to the right).
std::vector<std::string> Picture(const std::vector<CollectableController::Placement>& coins)
{
    // The bounding box starts from the first coin, so the list must not be empty.
    float left = coins.front().position.x;
    float top = coins.front().position.y;
    float right = left;
    float bottom = top;
    for (const auto& coin : coins)
    {
        left = std::min(left, coin.position.x);
        right = std::max(right, coin.position.x);
        top = std::max(top, coin.position.y);
        bottom = std::min(bottom, coin.position.y);
    }
    // Coins of a letter are 0.5 apart across and 0.55 apart in height. Rounding absorbs float
    // error, and the extra 1 turns steps into cells: a Z 1.5 wide has 3 steps and so 4 columns.
    const auto columns = static_cast<size_t>(std::lround((right - left) / 0.5f)) + 1;
    const auto rows = static_cast<size_t>(std::lround((top - bottom) / 0.55f)) + 1;
    std::vector<std::string> picture(rows, std::string(columns, '.'));
    for (const auto& coin : coins)
    {
        // Rows count down from the top because y grows upwards while the picture is read
        // downwards. A coin 1.1 below the top lands in row 2.
        picture[static_cast<size_t>(std::lround((top - coin.position.y) / 0.55f))]
               [static_cast<size_t>(std::lround((coin.position.x - left) / 0.5f))] = '#';
    }
    return picture;
}

TEST(CollectableLetters, SpellTheBrandReadableFromTheCar)
{
    using testing::ElementsAre;
    EXPECT_THAT(Picture(*CollectableController::Layout(Pattern::Z)),
                ElementsAre("####", "...#", "..#.", ".#..", "####"));
    EXPECT_THAT(Picture(*CollectableController::Layout(Pattern::U)),
                ElementsAre("#..#", "#..#", "#..#", "#..#", ".##."));
    EXPECT_THAT(Picture(*CollectableController::Layout(Pattern::M)),
                ElementsAre("#...#", "##.##", "#.#.#", "#...#", "#...#"));
}

TEST(CollectableLetters, StandUprightWithTheFirstEntryWithinJumpingHeight)
{
    for (const Pattern letter : {Pattern::ZUM, Pattern::Z, Pattern::U, Pattern::M})
    {
        const auto coins = *CollectableController::Layout(letter);
        for (const auto& coin : coins)
        {
            EXPECT_EQ(coin.entry, 0u);
            EXPECT_FLOAT_EQ(coin.position.z, 0.0f);
            EXPECT_GE(coin.position.y, 0.5f);
            EXPECT_LE(coin.position.y, 2.75f);
        }
    }
}

TEST(CollectableLetters, TheWordIsItsThreeLettersOneLaneApartWithGapsBetween)
{
    std::vector<vec3> expected;
    // The order Z, U, M matters: the word is compared coin by coin with the letters' own lists put
    // one after another, each shifted to its lane.
    for (const auto& [letter, centerX] : {std::pair{Pattern::Z, -k_W}, {Pattern::U, 0.0f}, {Pattern::M, k_W}})
    {
        const auto coins = *CollectableController::Layout(letter);
        for (const auto& coin : coins)
        {
            expected.push_back(coin.position + vec3(centerX, 0, 0));
        }
    }
    const auto word = *CollectableController::Layout(Pattern::ZUM);
    ASSERT_EQ(word.size(), expected.size());
    for (size_t i = 0; i < word.size(); ++i)
    {
        ExpectNear(word[i].position, expected[i], "coin " + std::to_string(i));
    }
    // Between neighbouring letters there is more room than inside a stroke.
    const auto lettersOf = [](Pattern letter, float centerX)
    {
        float left = 1e9f;
        float right = -1e9f;
        const auto coins = *CollectableController::Layout(letter);
        for (const auto& coin : coins)
        {
            left = std::min(left, coin.position.x + centerX);
            right = std::max(right, coin.position.x + centerX);
        }
        return std::pair{left, right};
    };
    // If the letters are centred in lanes 2.5 apart, U ends at 0.75 and the wider M begins at 2.5
    // - 1.0 = 1.5, a gap of exactly 0.75. The 1e-4 keeps float error from failing that case.
    EXPECT_GE(lettersOf(Pattern::U, 0).first - lettersOf(Pattern::Z, -k_W).second, 0.75f - 1e-4f);
    EXPECT_GE(lettersOf(Pattern::M, k_W).first - lettersOf(Pattern::U, 0).second, 0.75f - 1e-4f);
}

TEST(CollectableController, MirroringSwapsOnlyTheOneSidedDiagonals)
{
    // Going through k_PatternNames brings a newly named pattern under this test; it must then
    // either be unchanged by mirroring or be added to the expectation.
    for (const auto& [name, pattern] : CollectableController::k_PatternNames)
    {
        CollectableController placeholder;
        placeholder.type = pattern;
        placeholder.MirrorAxisX();
        const Pattern expected = pattern == Pattern::DiagonalLeft    ? Pattern::DiagonalRight
                                 : pattern == Pattern::DiagonalRight ? Pattern::DiagonalLeft
                                                                     : pattern;
        EXPECT_EQ(placeholder.type, expected) << name;
        placeholder.MirrorAxisX();
        EXPECT_EQ(placeholder.type, pattern) << name << " mirrored twice";
    }
}

class CollectableControllerTest : public CollectableFixture
{
};

TEST_F(CollectableControllerTest, EveryPlacedCollectableSitsAQuarterBelowItsLayoutPosition)
{
    for (const auto& [name, pattern] : CollectableController::k_PatternNames)
    {
        CollectableController* placeholder = Place([&](auto& p) { AllCoins(p, pattern); });
        const auto layout = *CollectableController::Layout(pattern);
        const auto placed = Placed(*placeholder);
        ASSERT_EQ(placed.size(), layout.size()) << name;
        for (size_t i = 0; i < layout.size(); ++i)
        {
            ExpectNear(placed[i]->transform().localPosition(), layout[i].position - vec3(0, 0.25f, 0),
                       std::string(name) + " position " + std::to_string(i));
        }
    }
}

TEST_F(CollectableControllerTest, EachPositionGetsItsEntryNamedAfterTheKindOnTheCollectableLayer)
{
    CollectableController* placeholder = Place(
        [](auto& p)
        {
            // WalkableJump is used because its seven positions take entries 0 to 6 in turn, so
            // each listed kind lands on a position of its own. Premium is not in the list, since
            // it shows in only some copies.
            p.type = Pattern::WalkableJump;
            p.collectableTypes = {Kind::Coin,       Kind::SuperCoin, Kind::Magnet,   Kind::Invincibility,
                                  Kind::Multiplier, Kind::Coin,      Kind::SuperCoin};
        });
    std::vector<std::string> names;
    for (const engine::GameObject* placed : Placed(*placeholder))
    {
        names.push_back(placed->name());
        EXPECT_EQ(placed->layer(), 11) << placed->name();
    }
    EXPECT_THAT(names, testing::ElementsAre("Coin", "SuperCoin", "Magnet", "Invincibility", "Multiplier",
                                            "Coin", "SuperCoin"));
    EXPECT_NE(Placed(*placeholder)[2]->GetComponent<CollectableMagnetController>(), nullptr);
    EXPECT_NE(Placed(*placeholder)[3]->GetComponent<CollectableInvincibilityController>(), nullptr);
    EXPECT_NE(Placed(*placeholder)[4]->GetComponent<CollectableMultiplierController>(), nullptr);
}

TEST_F(CollectableControllerTest, SuccessiveCoinsSpinOutOfPhaseByPointFourDegrees)
{
    // rotationOffset is static and advances by 0.4 with each coin. Starting at 359 brings the wrap
    // within reach: 359.4, 359.8, then 360.2, which becomes 0.2.
    CollectableController::rotationOffset = 359.0f;
    CollectableController* placeholder = Place(
        [](auto& p)
        {
            p.type = Pattern::Double;
            p.collectableTypes = {Kind::SuperCoin, Kind::Coin};
        });
    ASSERT_TRUE(CollectableController::properties.has_value());
    // Returns -1 where no property block was set, a value outside the range of the phases.
    const auto phaseOf = [](const engine::GameObject* placed)
    {
        const engine::MaterialPropertyBlock* block =
            placed->GetComponentInChildren<engine::MeshRenderer>(true)->propertyBlock();
        return block != nullptr ? block->GetFloat("_RotationOffset") : -1.0f;
    };
    EXPECT_EQ(phaseOf(Placed(*placeholder)[0]), -1.0f) << "only coins spin with a phase";
    EXPECT_NEAR(phaseOf(Placed(*placeholder)[1]), 359.4f, 1e-3f);

    placeholder = Place([](auto& p) { AllCoins(p, Pattern::Wall); });
    const auto wall = Placed(*placeholder);
    EXPECT_NEAR(phaseOf(wall[0]), 359.8f, 1e-3f);
    EXPECT_NEAR(phaseOf(wall[1]), 0.2f, 1e-3f) << "the phase wraps at 360";
    // Starts at 2 because the step from wall[0] to wall[1] crosses the wrap and would read as
    // -359.6.
    for (size_t i = 2; i < wall.size(); ++i)
    {
        EXPECT_NEAR(phaseOf(wall[i]) - phaseOf(wall[i - 1]), 0.4f, 1e-3f) << i;
    }
}

TEST_F(CollectableControllerTest, GemShowsInAboutOneCopyOfTenAndNothingOtherwise)
{
    // A fixed seed makes the count repeatable, so the bounds cannot fail by chance from one run to
    // the next.
    engine::Random::InitState(2024);
    constexpr int k_Copies = 2000;
    int gems = 0;
    for (int i = 0; i < k_Copies; ++i)
    {
        CollectableController* placeholder = Place(
            [](auto& p)
            {
                p.type = Pattern::Single;
                p.collectableTypes = {Kind::Premium};
            });
        const auto placed = Placed(*placeholder);
        ASSERT_LE(placed.size(), 1u);
        if (!placed.empty())
        {
            EXPECT_EQ(placed[0]->name(), "Premium");
            EXPECT_NE(placed[0]->GetComponent<CollectablePremiumController>(), nullptr);
            ++gems;
        }
        // Removes the whole segment along with its placeholder, so that 2000 of them do not pile
        // up.
        engine::Destroy(&placeholder->GetComponentInParent<SegmentController>()->gameObject());
    }
    // 200 expected; the bounds are more than four standard deviations (13.4) away.
    EXPECT_GT(gems, 140);
    EXPECT_LT(gems, 260);
}

TEST_F(CollectableControllerTest, UnknownLayoutIsTheDefaultedSwitchAndPlacesNothing)
{
    engine::LogCapture log;
    // 12 must stay a value that no pattern uses; a new pattern taking it would turn this into an
    // ordinary layout.
    CollectableController* placeholder = Place([](auto& p) { p.type = static_cast<Pattern>(12); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CollectableController switch defaulted"));
    EXPECT_EQ(placeholder->transform().childCount(), 0);
}

TEST_F(CollectableControllerTest, LayoutWithTooFewEntriesIsReportedAndFillsWhatItCan)
{
    engine::LogCapture log;
    // collectableTypes is left at its default of one Coin, while Jump asks for entries 0 to 5.
    // Position 0 is filled and the five whose entries are missing are skipped.
    CollectableController* placeholder = Place([](auto& p) { p.type = Pattern::Jump; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layout Jump needs 6 collectableTypes but has 1"));
    ASSERT_EQ(placeholder->transform().childCount(), 1);
    ExpectNear(placeholder->transform().GetChild(0)->localPosition(), vec3(0, 0.25f, -4), "first position");
}

TEST_F(CollectableControllerTest, PlaceholderOutsideASegmentIsReported)
{
    engine::LogCapture log;
    // Built without Place, so there is no SegmentController above it. The step that follows is
    // when the component looks for one and reports.
    auto* placeholder = engine::GameObject::Create("Loose")->AddComponent<CollectableController>();
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Loose' is not in a segment of a loaded zone"));
    EXPECT_EQ(placeholder->transform().childCount(), 0);
}

// World x of the coins of a diagonal in the right lane.
std::vector<float> WorldX(const CollectableController& placeholder)
{
    std::vector<float> xs;
    for (const engine::GameObject* placed : Placed(placeholder))
    {
        xs.push_back(placed->transform().position().x);
    }
    return xs;
}

TEST_F(CollectableControllerTest, DiagonalInAMirroredRowRunsTheOtherWay)
{
    const auto diagonal = [](auto& p) { AllCoins(p, Pattern::DiagonalLeft); };
    // The lane x of 2.5 plus the layout's 0, -1.25 and -2.5 gives 2.5, 1.25 and 0. Mirrored, the
    // lane moves to -2.5 and the type becomes DiagonalRight, so the coins run from -2.5 back to 0.
    EXPECT_THAT(WorldX(*Place(diagonal, k_W)),
                testing::Pointwise(testing::FloatNear(1e-4f), std::vector<float>{2.5f, 1.25f, 0.0f}));
    CollectableController* mirrored = Place(diagonal, k_W, [](SegmentController& s) { s.MirrorRows(); });
    EXPECT_EQ(mirrored->type, Pattern::DiagonalRight);
    EXPECT_THAT(WorldX(*mirrored),
                testing::Pointwise(testing::FloatNear(1e-4f), std::vector<float>{-2.5f, -1.25f, 0.0f}));

    // DiagonalFull has a coin on either side, so its mirror image is itself and the type stays.
    const auto full = [](auto& p) { AllCoins(p, Pattern::DiagonalFull); };
    CollectableController* symmetric = Place(full, 0.0f, [](SegmentController& s) { s.MirrorRows(); });
    EXPECT_EQ(symmetric->type, Pattern::DiagonalFull);
}

TEST_F(CollectableControllerTest, FlippableSegmentMirrorsBeforeItsCoinsAreLaidOut)
{
    // Seeds whose first draw mirrors the segment (0) and whose first draw leaves it (1).
    std::map<int, uint32_t> seedFor;
    // Tries seeds from 1 until both draws have turned up. emplace keeps the first seed found for a
    // draw and ignores later ones.
    for (uint32_t seed = 1; seedFor.size() < 2; ++seed)
    {
        engine::Random::InitState(seed);
        seedFor.emplace(engine::Random::Range(0, 2), seed);
    }
    for (const auto& [draw, seed] : seedFor)
    {
        CollectableController* placeholder = Place([](auto& p) { AllCoins(p, Pattern::DiagonalLeft); }, k_W,
                                                   [seed](SegmentController& s)
                                                   {
                                                       s.canFlipAlongX = true;
                                                       // Seeded here, in the segment's own setup, so that
                                                       // the draw deciding the flip is the first one after
                                                       // it. With seeding before Place, draws made while
                                                       // building the segment could get in between.
                                                       engine::Random::InitState(seed);
                                                   });
        // The flip must come before the layout. Otherwise the lane would move to -2.5 while the
        // coins still ran left, giving -2.5, -3.75 and -5 instead of ending at 0.
        const float expectedSign = draw == 0 ? -1.0f : 1.0f;
        EXPECT_THAT(WorldX(*placeholder),
                    testing::Pointwise(testing::FloatNear(1e-4f),
                                       std::vector<float>{expectedSign * 2.5f, expectedSign * 1.25f, 0.0f}))
            << "draw " << draw;
    }
}

} // namespace
