#include "game/services/OnlineServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/CloudAnalyticsManager.h"
#include "game/services/analytics/CloudDependencyManager.h"
#include "game/services/connectivity/ConnectionStatusManager.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

void OnlineServices::Start()
{
    if (engine::SceneManager::FindObjectOfType<AnalyticsController>() == nullptr)
    {
        engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
    }
    CloudDependencyManager::Instance();
    CloudAnalyticsManager::Instance();
    RemoteConfigManager::Instance();
    ConnectionStatusManager::StartMonitor();
}
