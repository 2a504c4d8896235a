#pragma once
// The shipped content with every segment a run can show: the typed lists, the guided lesson, and the pieces
// that open and close zones and sub-zones.
#include "ShippedContent.h"

#include "game/track/run/SegmentController.h"

#include <vector>

class ShippedSegments : public ShippedContent
{
protected:
    static std::vector<const SegmentController*> AllSegments()
    {
        std::vector<const SegmentController*> all = {ThemeDatabase::GetGuidedTutorialSegment()};
        for (int type = 0; type <= static_cast<int>(LevelEditorEnums::SegmentType::Powerup); ++type)
        {
            for (const SegmentController* segment : *ThemeDatabase::Instance()->data->SegmentsOfType(
                     static_cast<LevelEditorEnums::SegmentType>(type)))
            {
                all.push_back(segment);
            }
        }
        const auto add = [&all](const engine::GameObject* piece)
        {
            if (piece != nullptr)
            {
                all.push_back(piece->GetComponent<SegmentController>());
            }
        };
        for (const ThemeZone& zone : ThemeDatabase::Instance()->data->zones)
        {
            add(zone.startTrack);
            add(zone.endTrack);
            for (const ThemeSubZone& subZone : zone.subZones)
            {
                add(subZone.startSegment);
                add(subZone.endSegment);
            }
        }
        return all;
    }
};
