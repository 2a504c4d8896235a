/*
 * Builds the ordered list of segments the gallery can show for one zone, and answers small
 * questions about zones and entries. OfZone feeds pieces in display order into an EntryList, which
 * drops what it cannot show and what it already holds, then hands the finished list over. TypesOf
 * reads the zone's progression patterns, and the catalogue turns each type found there into its
 * templates. Entries point at the catalogue's own templates, so they are usable only while the
 * catalogue stays loaded.
 */
#include "game/gallery/GallerySegments.h"

#include "engine/core/GameObject.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/catalogue/TrackEnumNames.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>

namespace
{
using SegmentType = LevelEditorEnums::SegmentType;

class EntryList
{
public:
    void Add(const engine::GameObject* piece, std::string role, std::optional<int> subZone = std::nullopt)
    {
        const SegmentController* segment =
            piece != nullptr ? piece->GetComponent<SegmentController>() : nullptr;
        // Sameness is judged by the controller's address, so the first role wins: a template added
        // as "zone start" and met again under a type keeps "zone start". A null piece or one
        // without a SegmentController is dropped silently, which lets OfZone pass optional pieces
        // unchecked.
        if (segment == nullptr ||
            std::any_of(m_Entries.begin(), m_Entries.end(),
                        [segment](const GallerySegment& e) { return e.segment == segment; }))
        {
            return;
        }
        m_Entries.push_back({segment, std::move(role), subZone});
    }

    // Moves the entries out, so this must be the last call on the list.
    std::vector<GallerySegment> Take() { return std::move(m_Entries); }

private:
    std::vector<GallerySegment> m_Entries;
};

std::string TypeName(SegmentType type)
{
    for (const auto& [name, value] : TrackEnumNames::k_SegmentType)
    {
        if (value == type)
        {
            return std::string(name);
        }
    }
    // A type absent from the name table is shown by its number.
    return std::to_string(static_cast<int>(type));
}

// The types a zone's patterns ask for, in their first order of appearance.
std::vector<SegmentType> TypesOf(const ThemeData& data, int zoneIndex)
{
    std::vector<const std::vector<SegmentType>*> patterns;
    if (zoneIndex == 0)
    {
        patterns = {&data.tutorialProgressionPattern};
    }
    else
    {
        // The first-zone pattern is read first, so its types lead: patterns A, B and B, C give A,
        // B, C.
        patterns = {&data.firstZoneProgressionPattern, &data.defaultProgressionPattern};
    }
    std::vector<SegmentType> types;
    for (const auto* pattern : patterns)
    {
        for (SegmentType type : *pattern)
        {
            if (std::find(types.begin(), types.end(), type) == types.end())
            {
                types.push_back(type);
            }
        }
    }
    return types;
}
} // namespace

std::vector<GallerySegment> GallerySegments::OfZone(ThemeData& data, int zoneIndex)
{
    // Covers the -1 that FindZone returns for an unknown name.
    if (zoneIndex < 0 || zoneIndex >= static_cast<int>(data.zones.size()))
    {
        return {};
    }
    const ThemeZone& zone = data.zones[static_cast<size_t>(zoneIndex)];
    EntryList entries;
    entries.Add(zone.startTrack, "zone start");
    for (size_t i = 0; i < zone.subZones.size(); ++i)
    {
        const ThemeSubZone& subZone = zone.subZones[i];
        entries.Add(subZone.startSegment, "sub-zone " + subZone.label + " start", static_cast<int>(i));
        entries.Add(subZone.endSegment, "sub-zone " + subZone.label + " end", static_cast<int>(i));
    }
    for (SegmentType type : TypesOf(data, zoneIndex))
    {
        // The guided lesson goes ahead of the ordinary tutorial segments, and only if the pattern
        // asks for that type.
        if (zoneIndex == 0 && type == SegmentType::Tutorial && data.guidedTutorialSegment != nullptr)
        {
            entries.Add(&data.guidedTutorialSegment->gameObject(), "guided tutorial");
        }
        if (const std::vector<SegmentController*>* segments = data.SegmentsOfType(type))
        {
            for (const SegmentController* segment : *segments)
            {
                entries.Add(segment != nullptr ? &segment->gameObject() : nullptr, TypeName(type));
            }
        }
    }
    entries.Add(zone.endTrack, "zone end");
    return entries.Take();
}

// The entry's segment must not be null; entries from OfZone meet this because Add rejects null.
const std::string& GallerySegments::NameOf(const GallerySegment& entry)
{
    return entry.segment->gameObject().name();
}

int GallerySegments::FindZone(const ThemeData& data, const std::string& name)
{
    for (size_t i = 0; i < data.zones.size(); ++i)
    {
        if (data.zones[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string GallerySegments::ZoneNames(const ThemeData& data)
{
    std::string names;
    for (const ThemeZone& zone : data.zones)
    {
        // The separator depends on what is already collected, so none precedes the first name.
        names += (names.empty() ? "" : ", ") + zone.name;
    }
    return names;
}
