/*
 * Brings up the services in one pass when the main scene starts. Each step looks for or fetches an
 * instance instead of constructing a new one, which is what makes a repeated call harmless to the
 * running ones. The update thresholds are the exception: they are read from the settings and
 * written again on every call.
 */
#include "game/services/OnlineServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/analytics/CloudDependencyManager.h"
#include "game/services/connectivity/ConnectionStatusManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "game/services/update/AndroidUpdateManager.h"
#include "game/services/update/RateMeController.h"
#include "game/track/run/TrackManager.h"

void OnlineServices::Start()
{
    TrackManager::SetRunStartAnalytics(
        [] { AnalyticsController::SendCustomEvent(ANALYTICS_EVENT::ZUM_RUN_START); });
    // The controller's object survives scene loads, so without this search each return to the main
    // scene would add another.
    if (engine::SceneManager::FindObjectOfType<AnalyticsController>() == nullptr)
    {
        engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
    }
    CloudDependencyManager::Instance();
    CloudAnalyticsManager::Instance();
    RemoteConfigManager::Instance();
    AndroidUpdateManager* update = AndroidUpdateManager::Instance();
    update->flexibleUpdateThreshold = engine::Settings::GetInt("flexibleUpdateThresholdDays", 3);
    update->immediateUpdateThreshold = engine::Settings::GetInt("immediateUpdateThresholdDays", 10);
    RateMeController::Instance();
    ConnectionStatusManager::StartMonitor();
}
