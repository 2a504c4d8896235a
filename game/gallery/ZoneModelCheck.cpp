/*
 * Finds the placeholders of a segment that would stay without a model in a given zone and
 * sub-zone. Check goes through the segment one placeholder class at a time, asks the lookup
 * helpers whether the zone, the sub-zone or the catalogue supplies that kind, and hands the answer
 * to a Collector. The Collector keeps only the misses, each with its path, kind and source, so the
 * result is grouped by placeholder class. Nothing in the segment or the catalogue is changed.
 */
#include "game/gallery/ZoneModelCheck.h"

#include "engine/core/GameObject.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/catalogue/ThemeSubZone.h"
#include "game/track/catalogue/ThemeZone.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/placeholders/EnvironmentController.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/RowController.h"

#include <algorithm>

using engine::GameObject;

namespace
{
using Models = std::vector<GameObject*>;

// A null list means the kind has no list, and a list of nulls counts like an empty one: {null,
// null} provides nothing, {null, model} does.
bool Provides(const Models* models)
{
    return models != nullptr && std::any_of(models->begin(), models->end(),
                                            [](const GameObject* model) { return model != nullptr; });
}

const Models* ModelsOf(const ThemeSubZone& subZone, EnvironmentController::EnvironmentType type)
{
    using E = EnvironmentController::EnvironmentType;
    switch (type)
    {
    case E::Single:
        return &subZone.environmentSize1;
    case E::Double:
        return &subZone.environmentSize2;
    case E::Triple:
        return &subZone.environmentSize3;
    }
    // Reached when the stored value is none of the three sizes; the null then counts as not
    // provided.
    return nullptr;
}

// The tutorial's marker is the catalogue's; every other triggered kind is the zone's.
bool Provides(const ThemeData& data, const ThemeZone& zone, TriggerableType type)
{
    switch (type)
    {
    case TriggerableType::Movable:
        return Provides(&zone.triggerableMovable);
    case TriggerableType::Booster:
        return Provides(&zone.triggerableBooster);
    case TriggerableType::FallFromSky:
        return Provides(&zone.triggerableFallFromSky);
    case TriggerableType::Tunnel:
        // The tunnel is a single model and not a list, so a null test is enough.
        return zone.tunnel != nullptr;
    case TriggerableType::Tutorial:
        return data.triggerableTutorial != nullptr;
    }
    // An unknown kind is treated as missing and so appears in the result.
    return false;
}

// Null means either that the catalogue has no template set for the kind or that the value is no
// known kind; Check treats both as missing.
const GameObject* TemplateOf(const ThemeData& data, PlacedCollectableType type)
{
    using C = PlacedCollectableType;
    switch (type)
    {
    case C::Coin:
        return data.coinTemplate;
    case C::Premium:
        return data.premiumCoinTemplate;
    case C::Magnet:
        return data.magnetTemplate;
    case C::Invincibility:
        return data.invincibilityTemplate;
    case C::Multiplier:
        return data.multiplierTemplate;
    case C::SuperCoin:
        return data.superCoinTemplate;
    }
    return nullptr;
}

// Begins with the object's own name and stops below the root, so an Obstacle under Left under Row3
// gives "Row3/Left/Obstacle". If the object is the root itself, its name is returned.
std::string PathFrom(const GameObject& root, const GameObject& object)
{
    std::string path = object.name();
    for (const GameObject* above = object.parentObject(); above != nullptr && above != &root;
         above = above->parentObject())
    {
        path = above->name() + "/" + path;
    }
    return path;
}

// The kind's name, or its number when it is none of the kinds.
std::string KindText(std::string_view name, int value)
{
    return name.empty() ? std::to_string(value) : std::string(name);
}

class Collector
{
public:
    // Holds a reference to the segment, which must outlive the collector.
    explicit Collector(const GameObject& root) : m_Root(root) {}

    void Require(bool provided, const engine::Component& placeholder, const std::string& kind,
                 ZoneModelCheck::Source source)
    {
        // The path is built only for a miss, so provided placeholders cost no climb through the
        // parents.
        if (!provided)
        {
            m_Missing.push_back({PathFrom(m_Root, placeholder.gameObject()), kind, source});
        }
    }

    // Empties the collector, so it is called once, at the end of Check.
    std::vector<ZoneModelCheck::Missing> Take() { return std::move(m_Missing); }

private:
    const GameObject& m_Root;
    std::vector<ZoneModelCheck::Missing> m_Missing;
};
} // namespace

std::vector<ZoneModelCheck::Missing> ZoneModelCheck::Check(const GameObject& segment, const ThemeData& data,
                                                           const ThemeZone& zone, const ThemeSubZone& subZone)
{
    Collector found(segment);
    for (const ObstacleController* obstacle : segment.GetComponentsInChildren<ObstacleController>(true))
    {
        // Gives a text such as "obstacle kind LaneTackle", or "obstacle kind 42" if 42 has no
        // name.
        const std::string kind =
            KindText(ObstacleController::KindName(obstacle->type), static_cast<int>(obstacle->type));
        found.Require(Provides(zone.ModelsOf(obstacle->type)), *obstacle, "obstacle kind " + kind,
                      Source::Zone);
    }
    for (const WalkableController* walkable : segment.GetComponentsInChildren<WalkableController>(true))
    {
        const std::string kind =
            KindText(WalkableController::KindName(walkable->type), static_cast<int>(walkable->type));
        found.Require(Provides(zone.ModelsOf(walkable->type)), *walkable, "walkable kind " + kind,
                      Source::Zone);
    }
    for (const TriggerableController* trigger : segment.GetComponentsInChildren<TriggerableController>(true))
    {
        const std::string kind =
            KindText(TriggerableController::KindName(trigger->type), static_cast<int>(trigger->type));
        // The source has to follow the lookup in Provides, where the tutorial marker alone comes
        // from the catalogue.
        found.Require(Provides(data, zone, trigger->type), *trigger, "triggered kind " + kind,
                      trigger->type == TriggerableType::Tutorial ? Source::Catalogue : Source::Zone);
    }
    for (const EnvironmentController* scenery : segment.GetComponentsInChildren<EnvironmentController>(true))
    {
        const std::string kind =
            KindText(EnvironmentController::KindName(scenery->type), static_cast<int>(scenery->type));
        // Scenery depends on the sub-zone, so the same segment can be complete in one sub-zone and
        // lack models in another of the same zone.
        found.Require(Provides(ModelsOf(subZone, scenery->type)), *scenery, "scenery kind " + kind,
                      Source::SubZone);
    }
    for (const RowController* row : segment.GetComponentsInChildren<RowController>(true))
    {
        // A row that hides its road needs no road model.
        found.Require(row->shouldHideRoad || Provides(&subZone.roads), *row, "road", Source::SubZone);
    }
    for (const CollectableController* collectable :
         segment.GetComponentsInChildren<CollectableController>(true))
    {
        // One placeholder may list several types and each is checked on its own: if Coin and
        // Magnet both lack a template, two entries with the same path result. An empty list gives
        // none.
        for (PlacedCollectableType type : collectable->collectableTypes)
        {
            const std::string kind = KindText(CollectableController::KindName(type), static_cast<int>(type));
            found.Require(TemplateOf(data, type) != nullptr, *collectable, "collectable kind " + kind,
                          Source::Catalogue);
        }
    }
    return found.Take();
}
