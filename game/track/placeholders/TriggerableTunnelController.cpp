/*
 * Closes the tutorial state first, then applies the look of the track manager's current zone in
 * one go: fog, sky and light. If there is no track manager or the zone is not loaded, an error is
 * logged and the previous look stays.
 */
#include "game/track/placeholders/TriggerableTunnelController.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/SkyManager.h"
#include "game/track/run/TrackManager.h"

void TriggerableTunnelController::OnTrigger()
{
    Triggerable::OnTrigger();
    TutorialState::Instance()->isTutorialEnd = true;
    // A marker still waiting for its move sees this flag cleared on its next frame, then restores
    // the time scale and hides its hint.
    TutorialState::Instance()->isTutorialActionActive = false;
    TrackManager* track = TrackManager::instance();
    if (track == nullptr || !ThemeDatabase::HasZone(track->currentZone))
    {
        engine::Log::Error("TriggerableTunnelController '" + name() + "': no zone is being laid out");
        return;
    }
    // The zone being laid out: by the time the car reaches a zone's tunnel, it is that zone.
    const ThemeZone& zone = ThemeDatabase::GetZone(track->currentZone);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(zone.fogColor);
    engine::RenderSettings::SetFogStartDistance(zone.fogStart);
    engine::RenderSettings::SetFogEndDistance(zone.fogEnd);
    SkyManager::Instance()->SetSkyByZoneType(zone.name);
    track->SetGameLight(zone.lightColor, zone.lightIntensity);
}
