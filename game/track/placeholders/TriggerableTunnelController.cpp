#include "game/track/placeholders/TriggerableTunnelController.h"

#include "engine/core/Log.h"
#include "game/track/placeholders/PlaceholderZone.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/TrackManager.h"

void TriggerableTunnelController::OnTrigger()
{
    Triggerable::OnTrigger();
    TutorialState::Instance()->isTutorialEnd = true;
    TutorialState::Instance()->isTutorialActionActive = false;
    TrackManager* track = TrackManager::instance();
    // The zone the tunnel's segment was laid out in: the track may already be laying out the zone after it.
    const ThemeZone* zone = PlaceholderZone::Of(*this, "TriggerableTunnelController");
    if (track == nullptr || zone == nullptr)
    {
        engine::Log::Error("TriggerableTunnelController '" + name() + "': no zone is being laid out");
        return;
    }
    track->ApplyZoneAtmosphere(*zone);
}
