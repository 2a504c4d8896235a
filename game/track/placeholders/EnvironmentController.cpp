/*
 * Start turns the placeholder's size into a name, finds the sub-zone through the parent segment
 * and hangs a randomly drawn model below itself. An unknown size or a missing sub-zone is logged,
 * and a sub-zone that offers no model leaves the placeholder empty.
 */
#include "game/track/placeholders/EnvironmentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"

std::string_view EnvironmentController::KindName(EnvironmentType type)
{
    switch (type)
    {
    case EnvironmentType::Single:
        return "Single";
    case EnvironmentType::Double:
        return "Double";
    case EnvironmentType::Triple:
        return "Triple";
    }
    return {};
}

void EnvironmentController::Start()
{
    // Lives until Start returns, so the model draw below is made while the segment's stream is in
    // use.
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    const std::string_view kindName = KindName(type);
    const SegmentController* segment = GetComponentInParent<SegmentController>();
    if (kindName.empty())
    {
        engine::Log::Error("EnvironmentController switch defaulted");
    }
    else if (segment == nullptr ||
             !ThemeDatabase::HasSubZone(segment->assignedZoneIndex, segment->assignedSubZoneIndex))
    {
        engine::Log::Error("EnvironmentController '" + name() + "' is not in a segment of a loaded sub-zone");
    }
    else if (engine::GameObject* model =
                 ThemeDatabase::GetSubZone(segment->assignedZoneIndex, segment->assignedSubZoneIndex)
                     .GetRandomEnvironmentByType(type))
    {
        model->SetName(std::string(kindName));
        model->transform().SetParent(&transform(), false);
    }
    if (side == EnvironmentSide::Right)
    {
        // Reached on the error paths too; scaling the placeholder mirrors whatever model hangs
        // below it.
        transform().SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
    }
}
