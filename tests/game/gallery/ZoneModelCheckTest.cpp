/*
 * Checks the report of placeholders for which a zone, its sub-zone or the catalogue has no model.
 * SetUp builds a one-segment scene with a placeholder of each sort, and the catalogue starts with
 * some models left out. A test then fills those gaps with ProvideTheRest, takes chosen models
 * away, and compares the lines from Report with the expected ones. The comparison covers order as
 * well as content.
 */
#include "game/gallery/ZoneModelCheck.h"

#include "game/track/TrackCatalogueFixture.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/placeholders/EnvironmentController.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/WalkableController.h"

#include <string>
#include <vector>

using engine::GameObject;

namespace
{

// One segment with a placeholder of every sort in its first row: a three-lane obstacle, a ramp, a booster, a
// tutorial marker, a two-row scenery piece and a gem. The fixture's zone has a model of every obstacle and
// walkable kind, no triggered models, and the catalogue has a coin but no gem and no marker.
class ZoneModelCheckTest : public TrackCatalogueFixture
{
protected:
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        Install({"toy"});
        m_Segment = Segment("Mixed", 1);
        RowController* row = m_Segment->gameObject().Find("Row0")->GetComponent<RowController>();
        Placeholder(*row->center.Get(), "Obstacle")->AddComponent<ObstacleController>()->type =
            ObstacleController::ObstacleType::LaneTackle;
        Placeholder(*row->left.Get(), "Walkable")->AddComponent<WalkableController>()->type =
            WalkableController::WalkableType::Ramp;
        Placeholder(*row->centerLeft.Get(), "Booster")->AddComponent<TriggerableController>()->type =
            TriggerableType::Booster;
        Placeholder(*row->centerRight.Get(), "Lesson")->AddComponent<TriggerableController>()->type =
            TriggerableType::Tutorial;
        Placeholder(*row->right.Get(), "Environment")->AddComponent<EnvironmentController>()->type =
            EnvironmentController::EnvironmentType::Double;
        // One placeholder may allow several types, and each is looked up by itself: the coin has a
        // model, so just Premium is reported.
        Placeholder(*row->right.Get(), "Collectable")
            ->AddComponent<CollectableController>()
            ->collectableTypes = {PlacedCollectableType::Coin, PlacedCollectableType::Premium};
    }

    static GameObject* Placeholder(GameObject& lane, const char* name)
    {
        // Parenting to the lane is what gives the reported path its middle part, as in
        // "Row0/Lane/Obstacle".
        return GameObject::Create(name, &lane.transform());
    }

    std::vector<std::string> Report()
    {
        std::vector<std::string> lines;
        for (const ZoneModelCheck::Missing& missing : ZoneModelCheck::Check(
                 m_Segment->gameObject(), m_Data, m_Data.zones[0], m_Data.zones[0].subZones[0]))
        {
            // The source tells a designer where the model belongs. A line reads, for instance,
            // "Row0: road (sub-zone)".
            const char* source = missing.source == ZoneModelCheck::Source::Zone      ? "zone"
                                 : missing.source == ZoneModelCheck::Source::SubZone ? "sub-zone"
                                                                                     : "catalogue";
            lines.push_back(missing.placeholder + ": " + missing.kind + " (" + source + ")");
        }
        return lines;
    }

    // What the fixture leaves out, so only the kind a test takes away is missing.
    void ProvideTheRest()
    {
        // The gem and the marker are single templates of the catalogue, while the booster is a
        // list held by the zone, so their sources differ in the report.
        m_Data.premiumCoinTemplate = Model("Gem");
        m_Data.triggerableTutorial = Model("Marker");
        m_Data.zones[0].triggerableBooster = {Model("Booster")};
    }

    SegmentController* m_Segment = nullptr;
};

TEST_F(ZoneModelCheckTest, AZoneWithEveryKindLacksNothing)
{
    ProvideTheRest();
    EXPECT_EQ(Report(), std::vector<std::string>{});
}

TEST_F(ZoneModelCheckTest, EachKindWithoutAModelIsNamedWithItsPlaceholderAndWhereItShouldComeFrom)
{
    ThemeZone& zone = m_Data.zones[0];
    // This is the list that serves LaneTackle; clearing it gives the first expected line.
    zone.tripleObstacleJumpAndSlide.clear();
    zone.ramp = {nullptr}; // a name that did not resolve is no model either
    zone.subZones[0].environmentSize2.clear();
    zone.subZones[0].roads.clear();
    // Four lines come from what was taken away above. Booster, Tutorial and Premium are the
    // fixture's own gaps, since ProvideTheRest is not called here. The row's road stands after its
    // scenery and before its collectables.
    const std::vector<std::string> expected = {
        "Row0/Lane/Obstacle: obstacle kind LaneTackle (zone)",
        "Row0/Lane/Walkable: walkable kind Ramp (zone)",
        "Row0/Lane/Booster: triggered kind Booster (zone)",
        "Row0/Lane/Lesson: triggered kind Tutorial (catalogue)",
        "Row0/Lane/Environment: scenery kind Double (sub-zone)",
        "Row0: road (sub-zone)",
        "Row0/Lane/Collectable: collectable kind Premium (catalogue)",
    };
    EXPECT_EQ(Report(), expected);
}

TEST_F(ZoneModelCheckTest, ARowThatHidesItsRoadNeedsNone)
{
    ProvideTheRest();
    m_Data.zones[0].subZones[0].roads.clear();
    // The sub-zone still has no roads. The flag alone turns the "Row0: road (sub-zone)" line off.
    m_Segment->gameObject().Find("Row0")->GetComponent<RowController>()->shouldHideRoad = true;
    EXPECT_EQ(Report(), std::vector<std::string>{});
}

TEST_F(ZoneModelCheckTest, InactivePlaceholdersCountToo)
{
    ProvideTheRest();
    // This list serves the Full obstacle, a kind that the segment does not contain until the
    // hidden one is added below.
    m_Data.zones[0].obstaclesTall.clear();
    GameObject* hidden = m_Segment->gameObject().Find("Row0")->children().front().get();
    // The lane is switched off, not the placeholder, so the new obstacle is inactive through its
    // parent. The check must search inactive branches to find it.
    hidden->SetActive(false);
    Placeholder(*hidden, "Hidden")->AddComponent<ObstacleController>()->type =
        ObstacleController::ObstacleType::Full;
    EXPECT_EQ(Report(), std::vector<std::string>{"Row0/Lane/Hidden: obstacle kind Full (zone)"});
}

} // namespace
