// Every zone's models do what their kind asks of the player: tall pieces block the road from the ground up,
// low ones can be jumped, raised ones slid under, floating bars either; one-lane pieces stay in their lane
// and wide ones cover theirs. Platforms carry their crash face, roads and ramps their ground, and triggered
// models their behaviour.
#include "ShippedContent.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RampCollider.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/TriggerableFallFromSkyController.h"
#include "game/track/placeholders/TriggerableMovableController.h"
#include "game/track/placeholders/TriggerableTunnelController.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
using engine::GameObject;

// An axis-aligned box grown one collider at a time. It starts inside out, min at the largest float
// and max at the lowest, so the first glm::min and glm::max take that collider's corners as they
// are.
struct Bounds
{
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    // Looking at x alone is enough, because SolidBounds widens all three axes together. Ask this
    // before using the other values: with nothing added they are still the inside-out start.
    bool empty() const { return min.x > max.x; }
    float width() const { return max.x - min.x; }
};

// The solid boxes of a model in its root's space (they sit on unturned, unscaled objects), and whether each
// one carries the Obstacle that makes touching it a hit.
Bounds SolidBounds(const GameObject& model, std::vector<std::string>& withoutObstacle)
{
    Bounds bounds;
    for (const engine::BoxCollider* box : model.GetComponentsInChildren<engine::BoxCollider>(true))
    {
        // Trigger volumes neither widen the bounds nor need an Obstacle.
        if (box->isTrigger())
        {
            continue;
        }
        // Sums the local positions from the box's object up to, but not including, the model's
        // root, so where the root itself is placed does not count. A box on the root gets a zero
        // offset. Rotation and scale are not applied, so a turned or scaled child would be
        // measured wrongly.
        glm::vec3 offset(0.0f);
        for (const engine::Transform* at = &box->transform(); at != &model.transform(); at = at->parent())
        {
            offset += at->localPosition();
        }
        // A child at y 1.0 whose box has centre y 0.5 and height 1.0 reaches from 1.0 to 2.0.
        bounds.min = glm::min(bounds.min, offset + box->center() - 0.5f * box->size());
        bounds.max = glm::max(bounds.max, offset + box->center() + 0.5f * box->size());
        // The Obstacle has to be on the very object that holds the box; one on a parent does not
        // count here.
        if (box->gameObject().GetComponent<Obstacle>() == nullptr)
        {
            withoutObstacle.push_back(box->gameObject().name());
        }
    }
    return bounds;
}

// What one kind of obstacle must measure: the range for its lowest point, for its highest point
// and for its width. All limits are inclusive.
struct KindRule
{
    const char* kind;
    // A pointer to a ThemeZone member rather than a list, so that one table of rules can be
    // applied to every zone in turn.
    std::vector<GameObject*> ThemeZone::*models;
    float maxBottom; // the piece reaches down at least to here
    float minBottom; // ... and not lower
    float minTop;
    float maxTop;
    float minWidth;
    float maxWidth;
};

// Leaves a limit open: used as it is for a maximum and negated for a minimum.
constexpr float k_Any = 100.0f;
constexpr float k_Ground = 0.1f;
constexpr float k_JumpTop = 1.0f;     // a jump clears it
constexpr float k_SlideBottom = 1.4f; // a slide passes under it
constexpr float k_BarBottom = 0.9f;   // a floating bar: slid under...
constexpr float k_BarTop = 1.6f;      // ... or jumped over
// The width limits leave gaps between the classes: 1.6 to 2.5 for one lane, 4.0 to 5.0 for two,
// 6.5 and up for three. No width can therefore pass for two classes.
constexpr float k_OneLane = 2.5f;
constexpr float k_OneLaneWall = 1.6f;
constexpr float k_TwoLanes = 4.0f;
constexpr float k_NotThreeLanes = 5.0f;
constexpr float k_ThreeLanes = 6.5f;

// The values follow the field order of KindRule: bottom (max, min), top (min, max), width (min,
// max). A piece from y 0 to 0.8 and 2.0 wide passes as "Up", but fails as "Full", whose top must
// reach 2.5.
const KindRule k_Rules[] = {
    {"Full", &ThemeZone::obstaclesTall, k_Ground, -k_Any, 2.5f, k_Any, k_OneLaneWall, k_OneLane},
    {"Up", &ThemeZone::obstaclesJump, k_Ground, -k_Any, 0.3f, k_JumpTop, k_OneLaneWall, k_OneLane},
    {"Down", &ThemeZone::obstaclesSlide, k_Any, k_SlideBottom, 2.2f, k_Any, k_OneLaneWall, k_OneLane},
    {"Both", &ThemeZone::obstacleJumpAndSlide, k_Any, k_BarBottom, 0.0f, k_BarTop, k_OneLaneWall, k_OneLane},
    {"Double", &ThemeZone::doubleObstacle, k_Ground, -k_Any, 2.5f, k_Any, k_TwoLanes, k_NotThreeLanes},
    {"DoubleJump", &ThemeZone::doubleObstacleJump, k_Ground, -k_Any, 0.3f, k_JumpTop, k_TwoLanes,
     k_NotThreeLanes},
    {"LaneJump", &ThemeZone::tripleObstacleJump, k_Ground, -k_Any, 0.3f, k_JumpTop, k_ThreeLanes, k_Any},
    {"LaneTackle", &ThemeZone::tripleObstacleJumpAndSlide, k_Any, k_BarBottom, 0.0f, k_BarTop, k_ThreeLanes,
     k_Any},
};

class ZoneModels : public ShippedContent
{
};

TEST_F(ZoneModels, ObstacleCollidersFitWhatTheirKindAsksOfThePlayer)
{
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        for (const KindRule& rule : k_Rules)
        {
            const std::vector<GameObject*>& models = zone.*rule.models;
            // An empty list is reported without ending the test, so the remaining kinds and zones
            // are still measured.
            EXPECT_FALSE(models.empty()) << zone.name << " has no " << rule.kind;
            for (const GameObject* model : models)
            {
                const std::string who = zone.name + " " + rule.kind + " " + model->name();
                std::vector<std::string> withoutObstacle;
                const Bounds bounds = SolidBounds(*model, withoutObstacle);
                // Must stop here when there is no solid box, since the comparisons below would run
                // on the inside-out start values.
                ASSERT_FALSE(bounds.empty()) << who << " has no collider";
                // The message is built only when the check fails, which is when the list has a
                // first entry to read.
                EXPECT_TRUE(withoutObstacle.empty())
                    << who << ": " << withoutObstacle.front() << " has no Obstacle";
                // The root needs its own Obstacle even when all the solid boxes sit on children.
                EXPECT_NE(model->GetComponent<Obstacle>(), nullptr) << who;
                EXPECT_LE(bounds.min.y, rule.maxBottom) << who;
                EXPECT_GE(bounds.min.y, rule.minBottom) << who;
                EXPECT_GE(bounds.max.y, rule.minTop) << who;
                EXPECT_LE(bounds.max.y, rule.maxTop) << who;
                EXPECT_GE(bounds.width(), rule.minWidth) << who;
                EXPECT_LE(bounds.width(), rule.maxWidth) << who;
                // The sum is twice the centre's x, so the piece may stand at most 0.025 off: from
                // -1.0 to 1.04 gives 0.04 and passes.
                EXPECT_NEAR(bounds.min.x + bounds.max.x, 0.0f, 0.05f) << who << " stands off its centre";
            }
        }
    }
}

TEST_F(ZoneModels, PlatformsHaveTheirTopAtPlatformHeightAndACrashFace)
{
    // Each list with the length its platforms must have along z, at 4 units to a row.
    const std::pair<std::vector<GameObject*> ThemeZone::*, float> sizes[] = {
        {&ThemeZone::walkableSize1, 4.0f},
        {&ThemeZone::walkableSize2, 8.0f},
        {&ThemeZone::walkableSize3, 12.0f}};
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        for (const auto& [models, length] : sizes)
        {
            // The brackets are needed: a call binds tighter than .*, so without them empty() would
            // be applied to the member pointer.
            ASSERT_FALSE((zone.*models).empty()) << zone.name;
            for (const GameObject* model : zone.*models)
            {
                const std::string who = zone.name + " " + model->name();
                const auto* top = model->GetComponent<engine::BoxCollider>();
                ASSERT_NE(top, nullptr) << who;
                EXPECT_NEAR(top->center().y + 0.5f * top->size().y, 2.5f, 0.01f) << who;
                EXPECT_NEAR(top->size().z, length, 0.01f) << who;
                // The near edge stays at -2, half a row before the origin, whatever the length. An
                // 8 long platform therefore has its centre at z 2 and ends at 6.
                EXPECT_NEAR(top->center().z - 0.5f * top->size().z, -2.0f, 0.01f)
                    << who << " starts at its first row";
                // The crash face is looked up by object name, so renaming that child in a model
                // fails the test.
                const GameObject* face = model->Find("Collider");
                ASSERT_NE(face, nullptr) << who;
                EXPECT_NE(face->GetComponent<Obstacle>(), nullptr) << who;
                EXPECT_NE(face->GetComponent<engine::BoxCollider>(), nullptr) << who;
            }
        }
    }
}

TEST_F(ZoneModels, RampsRiseToPlatformHeightOverOneRow)
{
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        // A copy, so that appending the movable ramps leaves the zone's own list unchanged.
        std::vector<GameObject*> ramps = zone.ramp;
        ramps.insert(ramps.end(), zone.movableRamp.begin(), zone.movableRamp.end());
        ASSERT_GE(ramps.size(), 2u) << zone.name;
        for (const GameObject* model : ramps)
        {
            const auto* slope = model->GetComponent<engine::RampCollider>();
            ASSERT_NE(slope, nullptr) << zone.name << " " << model->name();
            // The same 2.5 that the platform test asks of a platform's top; the two have to change
            // together.
            EXPECT_NEAR(slope->size().y, 2.5f, 0.01f) << model->name();
            EXPECT_NEAR(slope->size().z, 4.0f, 0.01f) << model->name();
            EXPECT_NEAR(slope->center().z, 2.0f, 0.01f) << model->name();
        }
    }
}

TEST_F(ZoneModels, RoadsAreGroundTheWholeWidthOfTheTrack)
{
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        for (const ThemeSubZone& subZone : zone.subZones)
        {
            ASSERT_FALSE(subZone.roads.empty()) << zone.name;
            for (const GameObject* road : subZone.roads)
            {
                const auto* ground = road->GetComponent<engine::BoxCollider>();
                ASSERT_NE(ground, nullptr) << road->name();
                EXPECT_EQ(road->layer(), 9) << road->name() << " is not on the walkable layer";
                // The road's surface is height 0, the level from which the obstacle rules measure
                // bottoms and tops.
                EXPECT_NEAR(ground->center().y + 0.5f * ground->size().y, 0.0f, 0.01f) << road->name();
                EXPECT_GE(ground->size().x, 8.5f) << road->name();
            }
        }
    }
}

TEST_F(ZoneModels, TriggeredModelsCarryTheirBehaviour)
{
    for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
    {
        ASSERT_FALSE(zone.triggerableMovable.empty()) << zone.name;
        ASSERT_FALSE(zone.triggerableBooster.empty()) << zone.name;
        ASSERT_FALSE(zone.triggerableFallFromSky.empty()) << zone.name;
        for (const GameObject* mover : zone.triggerableMovable)
        {
            std::vector<std::string> withoutObstacle;
            EXPECT_NE(mover->GetComponent<TriggerableMovableController>(), nullptr) << mover->name();
            // This call also fills withoutObstacle, so it has to come before the check on the next
            // line.
            EXPECT_FALSE(SolidBounds(*mover, withoutObstacle).empty()) << mover->name();
            EXPECT_TRUE(withoutObstacle.empty()) << mover->name();
        }
        for (const GameObject* booster : zone.triggerableBooster)
        {
            EXPECT_NE(booster->GetComponent<TriggerableBoosterController>(), nullptr) << booster->name();
        }
        for (const GameObject* falling : zone.triggerableFallFromSky)
        {
            const auto* controller = falling->GetComponent<TriggerableFallFromSkyController>();
            ASSERT_NE(controller, nullptr) << falling->name();
            // The falling piece is a separate object that the controller refers to, and that
            // object, not the model's root, must carry the Obstacle.
            ASSERT_NE(controller->obstacle.Get(), nullptr) << falling->name();
            EXPECT_NE(controller->obstacle->GetComponent<Obstacle>(), nullptr) << falling->name();
        }
    }
}

TEST_F(ZoneModels, EveryZoneAfterTheFirstIsEnteredThroughItsTunnel)
{
    const auto& zones = ThemeDatabase::Instance()->data->zones;
    // Starts at 1 because the first zone needs no tunnel; with fewer than two zones nothing is
    // checked.
    for (size_t i = 1; i < zones.size(); ++i)
    {
        ASSERT_NE(zones[i].tunnel, nullptr) << zones[i].name;
        EXPECT_NE(zones[i].tunnel->GetComponent<TriggerableTunnelController>(), nullptr) << zones[i].name;
        ASSERT_NE(zones[i].startTrack, nullptr) << zones[i].name;
        // Having a tunnel model is not enough: the zone's start track must also hold a placeholder
        // of type Tunnel. One among its triggerables will do.
        bool tunnel = false;
        for (const TriggerableController* placeholder :
             zones[i].startTrack->GetComponentsInChildren<TriggerableController>(true))
        {
            tunnel = tunnel || placeholder->type == TriggerableType::Tunnel;
        }
        EXPECT_TRUE(tunnel) << zones[i].name
                            << " opens without a tunnel, so its sky, fog and light never come in";
    }
}

} // namespace
