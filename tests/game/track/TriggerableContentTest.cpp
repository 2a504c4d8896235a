/*
 * Checks the loaded game content rather than made-up data: the guided lesson, the tunnels and the
 * models that zones list for triggered events. SetUp loads everything, then the tests read
 * templates through the theme database; one makes a live copy of the lesson and runs a frame on
 * it. Asserts guard pointers and sizes that later lines use, while expects let a test go on and
 * name further zones or models that fail.
 */
#include "game/garage/ContentFixture.h"

#include "engine/core/Instantiate.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/TriggerableFallFromSkyController.h"
#include "game/track/placeholders/TriggerableMovableController.h"
#include "game/track/placeholders/TriggerableTunnelController.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/SegmentController.h"
#include "game/ui/TutorialUI.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Marker = TriggerableTutorialController::TutorialTriggerType;

class TriggerableContentTest : public ContentFixture
{
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        LoadEverything();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // the database without checking this again.
        ASSERT_TRUE(ThemeDatabase::Instance()->isLoaded);
    }

    // The placeholders of a segment template, nearest first.
    static std::vector<TriggerableController*> PlaceholdersOf(const SegmentController& segment)
    {
        auto placeholders = segment.gameObject().GetComponentsInChildren<TriggerableController>(true);
        // Stable, so placeholders at the same z keep the order they were found in and the result
        // is repeatable.
        std::ranges::stable_sort(placeholders, {},
                                 [](const TriggerableController* p) { return p->transform().position().z; });
        return placeholders;
    }

    // Looks for T on the model's own object, not on its children. An empty list fails too;
    // otherwise the loop would pass with nothing checked.
    template <class T>
    static void ExpectEveryModelCarries(const std::vector<engine::GameObject*>& models, const ThemeZone& zone,
                                        const char* kind)
    {
        EXPECT_FALSE(models.empty()) << zone.name << " has no " << kind;
        for (const engine::GameObject* model : models)
        {
            EXPECT_NE(model->GetComponent<T>(), nullptr)
                << zone.name << ": " << model->name() << " (" << kind << ")";
        }
    }
};

TEST_F(TriggerableContentTest, TheGuidedLessonTeachesEachMoveOnceBetweenStartAndEnd)
{
    const SegmentController* lesson = ThemeDatabase::GetGuidedTutorialSegment();
    ASSERT_NE(lesson, nullptr);
    // Mirroring the segment across x would swap its sides, and the Left and Right steps below
    // depend on them.
    EXPECT_FALSE(lesson->canFlipAlongX);
    struct Step
    {
        Marker marker;
        Direction direction;
        ObstacleController::ObstacleType obstacle;
    };
    using O = ObstacleController::ObstacleType;
    // Rows are in driving order, matched by index against the sorted placeholders. The obstacle in
    // the Start and End rows is a filler, since the loop moves on before comparing it.
    const Step expected[] = {
        {Marker::Start, Direction::None, O::Full},   {Marker::Action, Direction::Left, O::Full},
        {Marker::Action, Direction::Right, O::Full}, {Marker::Action, Direction::Up, O::Up},
        {Marker::Action, Direction::Down, O::Down},  {Marker::End, Direction::None, O::Full}};
    const auto placeholders = PlaceholdersOf(*lesson);
    ASSERT_EQ(placeholders.size(), std::size(expected));
    for (size_t i = 0; i < placeholders.size(); ++i)
    {
        const TriggerableController& placeholder = *placeholders[i];
        EXPECT_EQ(placeholder.type, TriggerableType::Tutorial) << i;
        EXPECT_EQ(placeholder.tutorialTriggerType, expected[i].marker) << i;
        EXPECT_EQ(placeholder.direction, expected[i].direction) << i;
        if (expected[i].marker != Marker::Action)
        {
            continue;
        }
        // The obstacle that needs the move stands in the marker's lane.
        const auto* obstacle =
            placeholder.transform().parent()->gameObject().GetComponentInChildren<ObstacleController>(true);
        ASSERT_NE(obstacle, nullptr) << i;
        EXPECT_EQ(obstacle->type, expected[i].obstacle) << i;
        EXPECT_LT(placeholder.triggerDistance, 0.0f) << i;
    }
}

TEST_F(TriggerableContentTest, TheGuidedLessonIsLaidOutWithoutErrors)
{
    // Created before the copy, so errors logged while instantiating count as well.
    engine::LogCapture log;
    SegmentController* copy = engine::Instantiate(*ThemeDatabase::GetGuidedTutorialSegment());
    // Set before the frame is stepped, so the copy already has its zone when its code runs in that
    // frame.
    copy->assignedZoneIndex = 0;
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(TutorialState::Instance()->isTutorialEnd);
    const auto markers = copy->gameObject().GetComponentsInChildren<TriggerableTutorialController>(true);
    // One for each row of the lesson: start, four moves and end.
    EXPECT_EQ(markers.size(), 6u);
    for (const TriggerableTutorialController* marker : markers)
    {
        ASSERT_NE(marker->tutorialUI.Get(), nullptr);
        // The hint is hidden through its parent, so the parent's own active flag is tested, not
        // the hint's.
        EXPECT_FALSE(marker->tutorialUI->transform().parent()->gameObject().activeSelf()) << "hint hidden";
    }
}

TEST_F(TriggerableContentTest, EveryZoneAfterTheTutorialOpensWithItsTunnel)
{
    const auto& zones = ThemeDatabase::Instance()->data->zones;
    ASSERT_GE(zones.size(), 2u);
    // Index 0 is the tutorial zone, which is exempt. The size check above guarantees at least one
    // pass.
    for (size_t i = 1; i < zones.size(); ++i)
    {
        const ThemeZone& zone = zones[i];
        ASSERT_NE(zone.startTrack, nullptr) << zone.name;
        const auto* start = zone.startTrack->GetComponent<SegmentController>();
        ASSERT_NE(start, nullptr) << zone.name;
        const auto placeholders = PlaceholdersOf(*start);
        EXPECT_TRUE(std::ranges::any_of(placeholders, [](const TriggerableController* p)
                                        { return p->type == TriggerableType::Tunnel; }))
            << zone.name;
        ASSERT_NE(zone.tunnel, nullptr) << zone.name;
        EXPECT_NE(zone.tunnel->GetComponent<TriggerableTunnelController>(), nullptr) << zone.name;
    }
}

TEST_F(TriggerableContentTest, EveryTriggeredModelCarriesItsBehaviour)
{
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        ExpectEveryModelCarries<TriggerableMovableController>(zone.triggerableMovable, zone, "mover");
        ExpectEveryModelCarries<TriggerableBoosterController>(zone.triggerableBooster, zone, "boost pad");
        ExpectEveryModelCarries<TriggerableFallFromSkyController>(zone.triggerableFallFromSky, zone,
                                                                  "falling piece");
        for (const engine::GameObject* model : zone.triggerableFallFromSky)
        {
            const auto* falling = model->GetComponent<TriggerableFallFromSkyController>();
            // A missing component was already reported by the check above, so null passes here and
            // does not fail twice; testing it first also keeps the pointer from being followed.
            EXPECT_TRUE(falling == nullptr || falling->obstacle) << zone.name << ": " << model->name();
        }
    }
    const engine::GameObject* marker = ThemeDatabase::Instance()->data->triggerableTutorial;
    ASSERT_NE(marker, nullptr);
    const auto* tutorial = marker->GetComponent<TriggerableTutorialController>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial->tutorialUI.Get(), nullptr);
}
} // namespace
