/*
 * Finds a placeholder's theme zone through the segment above it in the hierarchy, or logs an error
 * and answers null; className serves only the message.
 */
#include "game/track/PlaceholderZone.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/track/SegmentController.h"
#include "game/track/ThemeDatabase.h"

#include <string>

ThemeZone* PlaceholderZone::Of(const engine::Component& placeholder, std::string_view className)
{
    const SegmentController* segment = placeholder.GetComponentInParent<SegmentController>();
    if (segment == nullptr || !ThemeDatabase::HasZone(segment->assignedZoneIndex))
    {
        engine::Log::Error(std::string(className) + " '" + placeholder.name() +
                           "' is not in a segment of a loaded zone");
        return nullptr;
    }
    // The zone still belongs to ThemeDatabase, so the caller must not delete it.
    return &ThemeDatabase::GetZone(segment->assignedZoneIndex);
}
