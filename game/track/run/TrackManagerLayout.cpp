// How TrackManager lays segments out: zone start, sub-zones in a cycle (start, pattern segments, end) until
// the zone's pattern is used up, then the open sub-zone's end and the zone's end.
#include "game/track/run/TrackManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"

// Laying out can overshoot the target by one: with one place left, closing a zone adds both the
// sub-zone's end and the zone's end.
bool TrackManager::FillSegments()
{
    while (m_Segments.size() < static_cast<size_t>(k_DesiredSegmentCount))
    {
        // Growth of the list is the test for progress. A null template or a failed copy adds
        // nothing, and without this check the loop could spin forever.
        const size_t before = m_Segments.size();
        SpawnNewSegment();
        if (m_Segments.size() == before)
        {
            return false; // the catalogue has reported what it is missing
        }
    }
    m_isAllSegmentsLoaded = true;
    return true;
}

void TrackManager::SpawnNewSegment()
{
    // A named local, so it lives until the layout step below has returned.
    const RandomStream::Use layout(m_OwnLayoutStream ? &m_LayoutRandom : nullptr);
    LayOutNextSegment();
}

void TrackManager::LayOutNextSegment()
{
    if (zoneTypeProgressionList.empty())
    {
        engine::Log::Error("TrackManager: no zone type left to lay out");
        return;
    }
    // Decided before a segment is picked. The index restarts at 0 because the next zone counts
    // through its own pattern.
    if (ThemeDatabase::CheckIfNextSegmentIsLastSegment(segmentProgressionIndex,
                                                       zoneTypeProgressionList.front()))
    {
        m_isLastSegment = true;
        segmentProgressionIndex = 0;
        // The last remaining type stays in the list, so later zones go on repeating it.
        if (zoneTypeProgressionList.size() > 1)
        {
            zoneTypeProgressionList.erase(zoneTypeProgressionList.begin());
        }
    }

    SegmentController* segment = nullptr;
    if (m_isFirstSegment)
    {
        m_isFirstSegment = false;
        segment = ThemeDatabase::GetStartSegment(currentZone);
        if (segment != nullptr)
        {
            // Marked on the template, so every copy of it carries the mark.
            segment->isStartSegment = true;
        }
    }
    else if (m_isLastSegment)
    {
        // CloseZone adds its own segments, so the shared AddNewSegment at the end is skipped.
        CloseZone();
        return;
    }
    else if (subZoneProgressionIndex == SUBZONE_SIZE)
    {
        // A full sub-zone is one start, SUBZONE_SIZE - 1 pattern segments and one end: the start
        // moves the index from 0 to 1, and each pattern segment adds one until it equals
        // SUBZONE_SIZE.
        subZoneProgressionIndex = 0;
        AddNewSegment(ThemeDatabase::GetEndSegmentForSubzone(currentZone, currentSubZone));
        // Changed only after the end segment is added, because AddNewSegment stamps the copy with
        // currentSubZone.
        currentSubZone = ThemeDatabase::GetNewAvailableSubZoneFromCurrentZone(currentZone, currentSubZone);
        return;
    }
    else if (subZoneProgressionIndex == 0)
    {
        segment = ThemeDatabase::GetStartSegmentForSubzone(currentZone, currentSubZone);
        subZoneProgressionIndex += 1;
    }
    else
    {
        // Only this branch uses up the zone's pattern; sub-zone starts and ends leave
        // segmentProgressionIndex alone.
        segment =
            ThemeDatabase::GetNextSegmentByZoneType(segmentProgressionIndex, zoneTypeProgressionList.front());
        segmentProgressionIndex += 1;
        subZoneProgressionIndex += 1;
    }
    AddNewSegment(segment);
}

void TrackManager::CloseZone()
{
    AddNewSegment(ThemeDatabase::GetEndSegmentForSubzone(currentZone, currentSubZone));
    m_isLastSegment = false;
    if (SegmentController* end = ThemeDatabase::GetEndSegment(currentZone))
    {
        end->isLastSegment = true;
        AddNewSegment(end);
    }
    // The zone moves on only now, so both end segments above carry the old zone's index. The
    // resets below make the next pass begin with a zone start.
    currentZone = ThemeDatabase::GetNewAvailableZoneFromCurrentZone(currentZone);
    m_isFirstSegment = true;
    currentSubZone = 0;
    subZoneProgressionIndex = 0;
}

void TrackManager::AddNewSegment(SegmentController* segmentToUse)
{
    if (segmentToUse == nullptr)
    {
        return;
    }
    SegmentController* copy = engine::Instantiate(*segmentToUse);
    if (copy == nullptr)
    {
        engine::Log::Error("TrackManager: segment '" + segmentToUse->name() + "' could not be copied");
        return;
    }
    // Stored on the copy because layout runs ahead of the car: currentZone may have changed by the
    // time this segment is driven.
    copy->assignedZoneIndex = currentZone;
    copy->assignedSubZoneIndex = currentSubZone;
    engine::Transform& placement = copy->transform();
    placement.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const SegmentController* last = m_Segments.empty() ? nullptr : m_Segments.back().Get();
    // Each segment begins where the previous one ends; the first of an empty list goes to the
    // world origin.
    placement.SetPosition(last != nullptr ? last->GetEndPosition() : glm::vec3(0.0f));
    copy->manager = this;
    copy->SplitStreams();
    m_RowBuilder.Hold(*copy);
    m_Segments.emplace_back(copy);
}
