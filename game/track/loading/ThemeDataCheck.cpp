/*
 * Looks through loaded theme data for gaps that would keep a run from starting, and records each
 * as a fault. Check covers the zones first, then the three progression patterns, and doesn't stop
 * at the first problem. Everything found goes through Fault, which both reports it on the asset
 * reader and appends it to data.faults.
 */
#include "game/track/loading/ThemeDataCheck.h"

#include "game/track/catalogue/ThemeData.h"
#include "game/track/catalogue/TrackEnumNames.h"

#include <set>
#include <string>
#include <utility>

namespace
{
constexpr const char* k_NoRun = "; no run can start";

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Searches the name table backwards, from value to text; a value outside the table prints as "?".
std::string_view TypeName(LevelEditorEnums::SegmentType type)
{
    for (const auto& [name, value] : TrackEnumNames::k_SegmentType)
    {
        if (value == type)
        {
            return name;
        }
    }
    return "?";
}

// The field of Data that lists the segments of a type.
constexpr std::pair<LevelEditorEnums::SegmentType, const char*> k_SegmentLists[] = {
    {LevelEditorEnums::SegmentType::Tutorial, "tutorialSegments"},
    {LevelEditorEnums::SegmentType::Easy, "easySegments"},
    {LevelEditorEnums::SegmentType::Medium, "mediumSegments"},
    {LevelEditorEnums::SegmentType::MediumMovable, "mediumMovableSegments"},
    {LevelEditorEnums::SegmentType::Hard, "hardSegments"},
    {LevelEditorEnums::SegmentType::HardMovable, "hardMovableSegments"},
    {LevelEditorEnums::SegmentType::Reward, "rewardSegments"},
    {LevelEditorEnums::SegmentType::Powerup, "powerupSegments"}};

// Gives the content field to fill for a type, so the message can point at it. A new segment type
// needs a row in k_SegmentLists, or the message shows "?".
std::string ListOf(LevelEditorEnums::SegmentType type)
{
    for (const auto& [value, list] : k_SegmentLists)
    {
        if (value == type)
        {
            return list;
        }
    }
    return "?";
}
} // namespace

void ThemeDataCheck::Check(const engine::AssetReader& fields, ThemeData& data)
{
    CheckZones(fields, data);
    CheckPatterns(fields, data);
}

void ThemeDataCheck::CheckZones(const engine::AssetReader& fields, ThemeData& data)
{
    if (data.zones.size() < 2)
    {
        Fault(fields, data, "zones",
              "holds " + std::to_string(data.zones.size()) +
                  " zone(s); a run starts in zone 0 (the tutorial) and goes on to another, so it needs at "
                  "least "
                  "two");
    }
    // Runs even after the count fault above, so the zones that do exist are checked in the same
    // pass.
    for (size_t i = 0; i < data.zones.size(); ++i)
    {
        const ThemeZone& zone = data.zones[i];
        const std::string key = "zones[" + std::to_string(i) + "]";
        const std::string named = "zone " + Quoted(zone.name);
        // One fault covers the pair: with both pieces missing only startTrack is named, and
        // endTrack shows up once that is filled in. The sub-zone's segments are handled alike.
        if (zone.startTrack == nullptr || zone.endTrack == nullptr)
        {
            Fault(fields, data, key,
                  named + " has no " + (zone.startTrack == nullptr ? "startTrack" : "endTrack"));
        }
        if (zone.subZones.empty())
        {
            Fault(fields, data, key, named + " has no sub-zone, so no road");
        }
        for (size_t j = 0; j < zone.subZones.size(); ++j)
        {
            const ThemeSubZone& subZone = zone.subZones[j];
            // Built to match the content's nesting, for example "zones[1].subZones[0]", so the
            // reader can locate the entry.
            const std::string subKey = key + ".subZones[" + std::to_string(j) + "]";
            if (subZone.startSegment == nullptr || subZone.endSegment == nullptr)
            {
                Fault(fields, data, subKey,
                      named + ": the sub-zone has no " +
                          (subZone.startSegment == nullptr ? "startSegment" : "endSegment"));
            }
            if (subZone.roads.empty())
            {
                Fault(fields, data, subKey + ".roads", named + ": the sub-zone has no road");
            }
        }
    }
}

void ThemeDataCheck::CheckPatterns(const engine::AssetReader& fields, ThemeData& data)
{
    const std::pair<const char*, const std::vector<LevelEditorEnums::SegmentType>*> patterns[] = {
        {"tutorialProgressionPattern", &data.tutorialProgressionPattern},
        {"firstZoneProgressionPattern", &data.firstZoneProgressionPattern},
        {"defaultProgressionPattern", &data.defaultProgressionPattern}};
    for (const auto& [key, pattern] : patterns)
    {
        std::set<LevelEditorEnums::SegmentType> reported; // a type missing segments is said once per pattern
        if (pattern->empty())
        {
            Fault(fields, data, key, "is empty: the zones it orders would have no segments");
        }
        for (size_t i = 0; i < pattern->size(); ++i)
        {
            const LevelEditorEnums::SegmentType type = (*pattern)[i];
            const std::string entry = std::string(key) + "[" + std::to_string(i) + "]";
            // The insert runs only when the type's list is empty, and succeeds once per type. With
            // no easy segments, a pattern of Easy, Easy, Hard reports Easy at [0] and stays silent
            // at [1].
            if (data.SegmentsOfType(type)->empty() && reported.insert(type).second)
            {
                Fault(fields, data, entry,
                      std::string(TypeName(type)) + " has no segment in '" + ListOf(type) + "'");
            }
            // Separate from the test above: a Tutorial entry needs both a segment in its list and
            // the guided lesson. This fault isn't limited to one per pattern, so two Tutorial
            // entries give two.
            if (type == LevelEditorEnums::SegmentType::Tutorial && data.guidedTutorialSegment == nullptr)
            {
                Fault(fields, data, entry, "Tutorial needs the lesson named by 'guidedTutorialSegment'");
            }
        }
    }
}

// The reader gets the bare key, while the stored text carries the full field path, since
// data.faults is read without the reader at hand. Faults are appended and never cleared here.
void ThemeDataCheck::Fault(const engine::AssetReader& fields, ThemeData& data, const std::string& key,
                           const std::string& message)
{
    const std::string line = message + k_NoRun;
    fields.Error(key, line);
    data.faults.push_back(fields.FieldPath(key) + ": " + line);
}
