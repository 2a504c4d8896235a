#include "game/track/placeholders/TriggerableMovableController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/run/TrackManager.h"

#include <algorithm>

TriggerableMovableController::TriggerableMovableController() : speed(ThemeData::triggerMovableSpeed) {}

void TriggerableMovableController::Update()
{
    if (wasTriggered && TrackManager::IsTrackMoving())
    {
        Rush(engine::Time::deltaTime());
    }
}

void TriggerableMovableController::Rush(float deltaTime)
{
    const float step = std::min(speed * deltaTime, 1.0f);
    transform().SetPosition(transform().position() - glm::vec3(0.0f, 0.0f, step));
}
