// The catalogue's data assets: "ThemeData", and "ThemeZone" / "ThemeSubZone" for zones kept in files of their
// own.
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/catalogue/TrackEnumNames.h"
#include "game/track/loading/TrackAssetFactories.h"
#include "game/track/run/SegmentController.h"

#include <functional>
#include <memory>

namespace
{
using engine::AssetReader;
using engine::GameObject;
using engine::Json;

// Wraps a zone so that it can be loaded as a data asset of its own. Items finds it by name and
// copies the zone out of it.
class ThemeZoneAsset : public engine::DataAsset
{
public:
    ThemeZone zone;
};

// The same wrapper for a sub-zone, which lets several zones name one sub-zone asset.
class ThemeSubZoneAsset : public engine::DataAsset
{
public:
    ThemeSubZone subZone;
};

// Gets the segment component of a piece. A null piece gives null without an error here, while a
// piece that exists but lacks the component is reported under the given key and also gives null.
SegmentController* SegmentAt(const AssetReader& fields, std::string_view key, GameObject* piece)
{
    SegmentController* segment = piece != nullptr ? piece->GetComponent<SegmentController>() : nullptr;
    if (piece != nullptr && segment == nullptr)
    {
        fields.Error(key, "'" + piece->name() + "' has no SegmentController");
    }
    return segment;
}

// The result is null when the template is not found or is no segment, so users of the field have
// to allow for that.
SegmentController* Segment(const AssetReader& fields, std::string_view key)
{
    return SegmentAt(fields, key, fields.Template(key));
}

// Pieces without a segment component are reported and dropped, so the result holds no null
// pointers but may be shorter than the written list.
std::vector<SegmentController*> Segments(const AssetReader& fields, std::string_view key)
{
    std::vector<SegmentController*> segments;
    for (GameObject* piece : fields.Templates(key))
    {
        if (SegmentController* segment = SegmentAt(fields, key, piece))
        {
            segments.push_back(segment);
        }
    }
    return segments;
}

// Skips the lookup when the required field is absent; the caller then stores null and goes on
// reading, so that one load can report several gaps.
GameObject* RequiredTemplate(const AssetReader& fields, std::string_view key)
{
    return fields.Require(key) ? fields.Template(key) : nullptr;
}

// A list whose items are written in place ({...}) or name a data asset of the given kind.
template <class Item, class Asset>
std::vector<Item> Items(const AssetReader& fields, std::string_view key,
                        const std::function<Item(const AssetReader&)>& read, Item Asset::*member)
{
    std::vector<Item> items;
    // A missing list is no error at this level. ReadZone and ReadThemeData report an empty result
    // themselves, since they know that one item is needed.
    if (!fields.Has(key))
    {
        return items;
    }
    const Json& list = fields.node()[std::string(key)];
    if (!list.is_array())
    {
        fields.Error(key, "expected a list [ ... ]");
        return items;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Gives each item its own place in error messages, such as "zones[2]" for the third zone.
        const std::string itemKey = std::string(key) + "[" + std::to_string(i) + "]";
        if (list[i].is_string())
        {
            // The cast yields null both when no asset was returned and when the asset is of
            // another kind, so one check covers the two cases.
            auto* asset =
                dynamic_cast<Asset*>(fields.builder().GetData(list[i].get<std::string>(), fields, itemKey));
            if (asset != nullptr)
            {
                // The item is copied, not shared. ReadZone can therefore label its sub-zones
                // without changing the asset, and one sub-zone asset used by two zones gets a
                // separate label in each. The templates it points to remain the same objects.
                items.push_back(asset->*member);
            }
            else
            {
                fields.Error(itemKey, "names no data asset of the right kind");
            }
            continue;
        }
        if (!list[i].is_object())
        {
            fields.Error(itemKey, "expected { ... } or the name of a data asset");
            continue;
        }
        // An item written in place is read from the same source as its parent, under a field path
        // that includes its index. The read function passed in is the same one that serves the
        // item's own asset file.
        const AssetReader item(fields.builder(), fields.source(), list[i], fields.FieldPath(itemKey));
        items.push_back(read(item));
        item.ReportUnknownFields();
    }
    return items;
}

// Returns exactly one weight per model, whatever was written, so a weight and its model can be
// matched by index.
std::vector<int> Weights(const AssetReader& fields, std::string_view key, size_t modelCount)
{
    if (!fields.Has(key))
    {
        // Without weights every model counts the same.
        return std::vector<int>(modelCount, 1);
    }
    std::vector<int> weights = fields.Ints(key);
    if (weights.size() != modelCount)
    {
        fields.Error(key, "has " + std::to_string(weights.size()) + " weights for " +
                              std::to_string(modelCount) + " models");
        // After the error the list is cut or filled up to fit. Weights 5 and 2 for three models
        // become 5, 2, 0, so the third model has no weight; a fourth weight would be dropped.
        weights.resize(modelCount, 0);
    }
    return weights;
}

// Serves both sub-zones written inside a zone and those in their own asset. Faults are reported
// but do not stop the reading, so the result can contain null pieces.
ThemeSubZone ReadSubZone(const AssetReader& fields)
{
    ThemeSubZone subZone;
    subZone.startSegment = RequiredTemplate(fields, "startSegment");
    subZone.endSegment = RequiredTemplate(fields, "endSegment");
    // Called for its error alone; the returned component is not kept. The sub-zone stores the
    // piece itself, even when it turns out to have no segment component.
    SegmentAt(fields, "startSegment", subZone.startSegment);
    SegmentAt(fields, "endSegment", subZone.endSegment);
    subZone.roads = fields.Templates("roads");
    subZone.environmentSize1 = fields.Templates("environmentSize1");
    subZone.environmentSize2 = fields.Templates("environmentSize2");
    subZone.environmentSize3 = fields.Templates("environmentSize3");
    // The three model lists must be read before this point, because each list of weights is
    // checked against the size of its models.
    subZone.environmentSize1DecimalChance =
        Weights(fields, "environmentSize1DecimalChance", subZone.environmentSize1.size());
    subZone.environmentSize2DecimalChance =
        Weights(fields, "environmentSize2DecimalChance", subZone.environmentSize2.size());
    subZone.environmentSize3DecimalChance =
        Weights(fields, "environmentSize3DecimalChance", subZone.environmentSize3.size());
    return subZone;
}

// Reads a zone written inside the catalogue or in its own asset. As with sub-zones, a fault is
// reported and the zone is still returned.
ThemeZone ReadZone(const AssetReader& fields)
{
    ThemeZone zone;
    zone.name = fields.Require("name") ? fields.String("name", "") : std::string();
    zone.startTrack = RequiredTemplate(fields, "startTrack");
    zone.endTrack = RequiredTemplate(fields, "endTrack");
    std::vector<Direction> directions =
        fields.Enums("curvedDirections", TrackEnumNames::Names(TrackEnumNames::k_Direction));
    // Tested before the resize below, which would otherwise cut the surplus without a word.
    if (directions.size() > static_cast<size_t>(ThemeData::CURVED_DIRECTIONS_SIZE))
    {
        fields.Error("curvedDirections", "a zone has at most 4 bending directions");
    }
    // Brings the list to a fixed length: Left and Up become Left, Up, None, None, and a fifth
    // direction is dropped. Code that reads the zone can so index all the places.
    directions.resize(ThemeData::CURVED_DIRECTIONS_SIZE, Direction::None);
    zone.curvedDirections = directions;
    // Field names and target lists come from the table in ThemeZone, so a model kind added there
    // is read here without a change to this loop. The kind itself is not needed for reading.
    for (const auto& [kind, key, models] : ThemeZone::k_ObstacleModels)
    {
        zone.*models = fields.Templates(key);
    }
    for (const auto& [kind, key, models] : ThemeZone::k_WalkableModels)
    {
        zone.*models = fields.Templates(key);
    }
    const std::pair<std::string_view, std::vector<GameObject*> ThemeZone::*> lists[] = {
        {"triggerableMovable", &ThemeZone::triggerableMovable},
        {"triggerableBooster", &ThemeZone::triggerableBooster},
        {"triggerableFallFromSky", &ThemeZone::triggerableFallFromSky},
    };
    for (const auto& [key, member] : lists)
    {
        zone.*member = fields.Templates(key);
    }
    zone.tunnel = fields.Template("tunnel");
    // From here on the zone's initial values serve as defaults, so a field left out keeps what
    // ThemeZone sets.
    zone.fogColor = fields.Color("fogColor", zone.fogColor);
    zone.fogStart = fields.Float("fogStart", zone.fogStart);
    zone.fogEnd = fields.Float("fogEnd", zone.fogEnd);
    zone.lightColor = fields.Color("lightColor", zone.lightColor);
    zone.lightIntensity = fields.Float("lightIntensity", zone.lightIntensity);
    zone.subZones =
        Items<ThemeSubZone, ThemeSubZoneAsset>(fields, "subZones", ReadSubZone, &ThemeSubZoneAsset::subZone);
    for (size_t i = 0; i < zone.subZones.size(); ++i)
    {
        // Built from the zone's name and the position in the list: the second sub-zone of a zone
        // named "City" becomes "City/1". The name therefore has to be read before this loop, and
        // reordering sub-zones changes their labels.
        zone.subZones[i].label = zone.name + "/" + std::to_string(i);
    }
    if (zone.subZones.empty())
    {
        fields.Error("subZones", "a zone needs at least one sub-zone");
    }
    return zone;
}

// Builds the whole catalogue from one asset. Zones and sub-zones are read on the way through
// Items, and the catalogue is returned even if errors were reported.
std::unique_ptr<engine::DataAsset> ReadThemeData(AssetReader& fields)
{
    auto data = std::make_unique<ThemeData>();
    // Pairs each field name with the member it fills, so a further template needs only a line in
    // this table. They are looked up without Require, so an absent one is not reported as missing
    // by this function.
    const std::pair<std::string_view, GameObject * ThemeData::*> templates[] = {
        {"coinTemplate", &ThemeData::coinTemplate},
        {"superCoinTemplate", &ThemeData::superCoinTemplate},
        {"premiumCoinTemplate", &ThemeData::premiumCoinTemplate},
        {"magnetTemplate", &ThemeData::magnetTemplate},
        {"invincibilityTemplate", &ThemeData::invincibilityTemplate},
        {"multiplierTemplate", &ThemeData::multiplierTemplate},
        {"triggerableTutorial", &ThemeData::triggerableTutorial},
    };
    for (const auto& [key, member] : templates)
    {
        (*data).*member = fields.Template(key);
    }
    data->curvedWaitTime = fields.Float("curvedWaitTime", data->curvedWaitTime);
    data->curvedAnimationTime = fields.Float("curvedAnimationTime", data->curvedAnimationTime);
    // The order of the list is kept, and the first entry is the starting zone.
    data->zones = Items<ThemeZone, ThemeZoneAsset>(fields, "zones", ReadZone, &ThemeZoneAsset::zone);
    if (data->zones.empty())
    {
        fields.Error("zones", "the catalogue needs at least one zone (zone 0 is where every run starts)");
    }
    // These lists hold segment components, unlike the pieces of a sub-zone, which are kept as
    // objects.
    const std::pair<std::string_view, std::vector<SegmentController*> ThemeData::*> segments[] = {
        {"tutorialSegments", &ThemeData::tutorialSegments},
        {"easySegments", &ThemeData::easySegments},
        {"mediumSegments", &ThemeData::mediumSegments},
        {"mediumMovableSegments", &ThemeData::mediumMovableSegments},
        {"hardSegments", &ThemeData::hardSegments},
        {"hardMovableSegments", &ThemeData::hardMovableSegments},
        {"rewardSegments", &ThemeData::rewardSegments},
        {"powerupSegments", &ThemeData::powerupSegments},
    };
    for (const auto& [key, member] : segments)
    {
        (*data).*member = Segments(fields, key);
    }
    data->guidedTutorialSegment = Segment(fields, "guidedTutorialSegment");
    // One table of names serves all three patterns, so an entry is spelled the same way in each.
    const auto types = TrackEnumNames::Names(TrackEnumNames::k_SegmentType);
    data->tutorialProgressionPattern = fields.Enums("tutorialProgressionPattern", types);
    data->firstZoneProgressionPattern = fields.Enums("firstZoneProgressionPattern", types);
    data->defaultProgressionPattern = fields.Enums("defaultProgressionPattern", types);
    data->forceSingleZone = fields.Bool("forceSingleZone", data->forceSingleZone);
    data->debugZoneIndex = fields.Int("debugZoneIndex", data->debugZoneIndex);
    return data;
}
} // namespace

// The names given here are the kinds an asset file can declare. The two zone kinds use the same
// read functions as zones and sub-zones written in place, so both spellings accept the same
// fields.
void TrackAssetFactories::RegisterThemeData()
{
    using engine::AssetFactories;
    AssetFactories::RegisterDataAsset("ThemeData", ReadThemeData);
    AssetFactories::RegisterDataAsset("ThemeZone",
                                      [](AssetReader& fields)
                                      {
                                          auto asset = std::make_unique<ThemeZoneAsset>();
                                          asset->zone = ReadZone(fields);
                                          return asset;
                                      });
    AssetFactories::RegisterDataAsset("ThemeSubZone",
                                      [](AssetReader& fields)
                                      {
                                          auto asset = std::make_unique<ThemeSubZoneAsset>();
                                          asset->subZone = ReadSubZone(fields);
                                          return asset;
                                      });
}
