/*
 * Start launches a routine that waits for the dependency manager's flag, configures the service
 * and then opens the gate that UpdateProperties checks. Property updates requested before that are
 * dropped, not queued, so a caller has to ask again later to have them set.
 */
#include "game/services/analytics/CloudAnalyticsManager.h"

#include "engine/core/Log.h"
#include "game/persistence/SaveManager.h"
#include "game/platform/LocalCloudAnalyticsService.h"
#include "game/services/analytics/CloudDependencyManager.h"

#include <string>

void CloudAnalyticsManager::Start()
{
    engine::RoutineScheduler::Start(*this, WaitForDependenciesCO());
}

engine::Routine CloudAnalyticsManager::WaitForDependenciesCO()
{
    // Asks for the manager through Instance() on each poll instead of holding a pointer across
    // frames.
    const engine::WaitUntil checked{[] { return CloudDependencyManager::Instance()->isInitialized; }};
    co_await checked;
    LocalCloudAnalyticsService::SetAnalyticsCollectionEnabled(true);
    LocalCloudAnalyticsService::SetSessionTimeoutSeconds(k_SessionTimeoutSeconds);
    // Set after collection and the session timeout are configured, so UpdateProperties cannot
    // reach a service that is only half set up.
    m_IsInitialized = true;
    engine::Log::Error("Cloud analytics service initialised");
}

void CloudAnalyticsManager::UpdateProperties()
{
    if (!m_IsInitialized)
    {
        return;
    }
    // Comes before instance() is dereferenced on the next line, as this method may run before
    // other code has asked for the save.
    SaveManager::Create();
    const PlayerData& record = SaveManager::instance()->playerData;
    LocalCloudAnalyticsService::SetUserProperty("CoinsOwned", std::to_string(record.coins));
    LocalCloudAnalyticsService::SetUserProperty("GemsOwned", std::to_string(record.premium));
    LocalCloudAnalyticsService::SetUserProperty("Character", std::to_string(record.usedCharacter));
    LocalCloudAnalyticsService::SetUserProperty("Accessory", std::to_string(record.usedAccessory));
    LocalCloudAnalyticsService::SetUserProperty("Vehicle", std::to_string(record.usedVehicle));
    LocalCloudAnalyticsService::SetUserProperty("SkinVehicle", std::to_string(record.usedSkinVehicle));
}
