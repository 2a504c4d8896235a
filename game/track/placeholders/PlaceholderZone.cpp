/*
 * Finds a placeholder's zone by climbing to its parent segment and looking up the zone index
 * assigned there.
 */
#include "game/track/placeholders/PlaceholderZone.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"

#include <string>

ThemeZone* PlaceholderZone::Of(const engine::Component& placeholder, std::string_view className)
{
    const SegmentController* segment = placeholder.GetComponentInParent<SegmentController>();
    // The null test must come first, because the index is read from the segment.
    if (segment == nullptr || !ThemeDatabase::HasZone(segment->assignedZoneIndex))
    {
        engine::Log::Error(std::string(className) + " '" + placeholder.name() +
                           "' is not in a segment of a loaded zone");
        return nullptr;
    }
    // Points at the database's own zone, so the caller must not delete it.
    return &ThemeDatabase::GetZone(segment->assignedZoneIndex);
}
