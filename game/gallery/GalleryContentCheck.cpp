/*
 * Copies segments into the sub-zones they can appear in and gathers a line of text for each model
 * that is lacking. Run loads the catalogue, filters zones and segments by name, and hands each
 * pairing to CheckCopy, whose findings Describe turns into text. Identical lines are reported
 * once. The copies live in the engine's current scene and are removed one by one, so no two are
 * checked together.
 */
#include "game/gallery/GalleryContentCheck.h"

#include "game/gallery/GallerySegments.h"
#include "game/gallery/ZoneModelCheck.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"

#include <algorithm>
#include <set>

namespace
{
// Seconds per step; the default of 600 loading frames comes to 10 seconds of engine time.
constexpr float k_Frame = 1.0f / 60.0f;

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Builds the report line, which is also the key that duplicates are recognised by. The sub-zone is
// named only when the gap lies in the sub-zone's own models: a gap in the zone or the catalogue
// then reads the same from every sub-zone and collapses into one line.
std::string Describe(const ThemeZone& zone, const ThemeSubZone& subZone, const std::string& segment,
                     const ZoneModelCheck::Missing& missing)
{
    using Source = ZoneModelCheck::Source;
    std::string where = "zone " + Quoted(zone.name);
    if (missing.source == Source::SubZone)
    {
        where += ", sub-zone " + Quoted(subZone.label);
    }
    const char* lacking = missing.source == Source::Zone      ? "has no model in the zone"
                          : missing.source == Source::SubZone ? "has no model in the sub-zone"
                                                              : "has no template in the catalogue";
    return where + ", segment " + Quoted(segment) + ", placeholder " + Quoted(missing.placeholder) + ": " +
           missing.kind + " " + lacking;
}

// The sub-zones a segment of the gallery may be shown in.
std::vector<int> SubZonesOf(const GallerySegment& entry, const ThemeZone& zone)
{
    // A segment tied to one sub-zone is checked there alone; otherwise every index is returned, so
    // three sub-zones give 0, 1 and 2.
    if (entry.subZone)
    {
        return {*entry.subZone};
    }
    std::vector<int> all(zone.subZones.size());
    for (size_t i = 0; i < all.size(); ++i)
    {
        all[i] = static_cast<int>(i);
    }
    return all;
}

// Copies the segment into the sub-zone, checks the copy's placeholders before they act, then gives them their
// frame: what a run does with it.
std::vector<ZoneModelCheck::Missing> CheckCopy(const GallerySegment& entry, int zoneIndex, int subZoneIndex)
{
    SegmentController* copy = engine::Instantiate(*entry.segment);
    // A failed copy is returned as a finding of its own, so it ends up among the problems and the
    // check goes on with the next one.
    if (copy == nullptr)
    {
        return {{GallerySegments::NameOf(entry), "the segment itself (it could not be copied)",
                 ZoneModelCheck::Source::Catalogue}};
    }
    copy->assignedZoneIndex = zoneIndex;
    copy->assignedSubZoneIndex = subZoneIndex;
    // Has to come before the step below: once the placeholders have taken their models, there is
    // nothing left to compare. The zone and sub-zone are set first, as in the gallery.
    std::vector<ZoneModelCheck::Missing> missing = ZoneModelCheck::Check(
        copy->gameObject(), *ThemeDatabase::Instance()->data, ThemeDatabase::GetZone(zoneIndex),
        ThemeDatabase::GetSubZone(zoneIndex, subZoneIndex));
    engine::Engine::Step(k_Frame);
    // Removed at once, so copies don't pile up over a whole catalogue or take part in the next
    // one's frame.
    engine::DestroyImmediate(&copy->gameObject());
    return missing;
}
} // namespace

bool GalleryContentCheck::LoadCatalogue(int maxFrames)
{
    AssetBundlesDatabaseHandler::Load();
    // Stops at whichever comes first, the end of loading or maxFrames. If the bundles are already
    // loaded, no frame is stepped.
    for (int frame = 0; frame < maxFrames && !AssetBundlesDatabaseHandler::IsLoaded(); ++frame)
    {
        engine::Engine::Step(k_Frame);
    }
    // The catalogue itself is asked, because loading can end, or run out of frames, without one.
    return ThemeDatabase::Instance()->isLoaded && ThemeDatabase::Instance()->data != nullptr;
}

GalleryContentCheck::Report GalleryContentCheck::Run(const std::string& zoneName,
                                                     const std::string& segmentName)
{
    Report report;
    if (!LoadCatalogue())
    {
        report.error = "the track catalogue did not load (the reason is above)";
        return report;
    }
    ThemeData& data = *ThemeDatabase::Instance()->data;
    std::set<std::string> reported; // a zone's gap shows in every sub-zone; say it once
    for (int zoneIndex = 0; zoneIndex < static_cast<int>(data.zones.size()); ++zoneIndex)
    {
        const ThemeZone& zone = data.zones[static_cast<size_t>(zoneIndex)];
        if (!zoneName.empty() && zone.name != zoneName)
        {
            continue;
        }
        // Noted before the sub-zone test, so a zone without sub-zones counts as found and is
        // reported as a problem, not as an unknown name.
        report.zones.push_back(zone.name);
        if (zone.subZones.empty())
        {
            report.problems.push_back("zone " + Quoted(zone.name) +
                                      ": no sub-zones, so no roads and no scenery");
            continue;
        }
        for (const GallerySegment& entry : GallerySegments::OfZone(data, zoneIndex))
        {
            const std::string& name = GallerySegments::NameOf(entry);
            if (!segmentName.empty() && name != segmentName)
            {
                continue;
            }
            // Counts segments, not copies: one checked in three sub-zones adds 1.
            ++report.segments;
            for (int subZoneIndex : SubZonesOf(entry, zone))
            {
                for (const ZoneModelCheck::Missing& missing : CheckCopy(entry, zoneIndex, subZoneIndex))
                {
                    const std::string line =
                        Describe(zone, zone.subZones[static_cast<size_t>(subZoneIndex)], name, missing);
                    // insert answers true only for a line not seen before. The set spans the whole
                    // run while the vector keeps the order of discovery.
                    if (reported.insert(line).second)
                    {
                        report.problems.push_back(line);
                    }
                }
            }
        }
    }
    // An unknown zone is reported ahead of an unknown segment, since without a zone no segment
    // could have been found either.
    if (report.zones.empty())
    {
        report.error =
            "no zone named " + Quoted(zoneName) + " (the zones are " + GallerySegments::ZoneNames(data) + ")";
    }
    else if (report.segments == 0 && !segmentName.empty())
    {
        report.error = "no segment named " + Quoted(segmentName) + " in the zones checked";
    }
    return report;
}
