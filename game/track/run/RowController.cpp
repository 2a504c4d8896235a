#include "game/track/run/RowController.h"

#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/run/SegmentController.h"

#include "engine/core/Log.h"

namespace
{
// Reflects the lane across the row's axis. For lanes where they belong this is the shift by the lane distance
// (left +5, right -5, between-lane positions half of it), and doing it twice puts everything back.
void Reflect(const engine::Ref<engine::GameObject>& lane)
{
    if (engine::GameObject* object = lane.Get())
    {
        glm::vec3 position = object->transform().localPosition();
        position.x = -position.x;
        object->transform().SetLocalPosition(position);
    }
}
} // namespace

void RowController::MirrorAxisX()
{
    for (const auto* lane : {&left, &right, &centerLeft, &centerRight})
    {
        Reflect(*lane);
    }
    // Asymmetric coin layouts turn the other way with their lane.
    for (const auto* lane : {&left, &center, &right})
    {
        if (const engine::GameObject* object = lane->Get())
        {
            for (CollectableController* placeholder :
                 object->GetComponentsInChildren<CollectableController>(true))
            {
                placeholder->MirrorAxisX();
            }
        }
    }
}

void RowController::Start()
{
    if (shouldHideRoad)
    {
        return;
    }
    const SegmentController* segment = GetComponentInParent<SegmentController>();
    if (segment == nullptr ||
        !ThemeDatabase::HasSubZone(segment->assignedZoneIndex, segment->assignedSubZoneIndex))
    {
        engine::Log::Error("Row '" + name() + "' is not in a segment of a loaded sub-zone");
        return;
    }
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    engine::GameObject* road =
        ThemeDatabase::GetSubZone(segment->assignedZoneIndex, segment->assignedSubZoneIndex).GetRandomRoad();
    if (road == nullptr)
    {
        return;
    }
    road->SetName("Road");
    road->transform().SetParent(&transform(), false);
}
