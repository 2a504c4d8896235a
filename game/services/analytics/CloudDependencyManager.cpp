/*
 * Starts the dependency check and raises the flag that CloudAnalyticsManager polls; the status
 * text is only logged and does not affect the flag.
 */
#include "game/services/analytics/CloudDependencyManager.h"

#include "engine/core/Log.h"
#include "game/platform/LocalCloudAnalyticsService.h"

void CloudDependencyManager::Start()
{
    if (isInitialized)
    {
        return;
    }
    // The check may finish after this object is gone, so the callback holds a Ref and tests it
    // instead of using a raw this.
    engine::Ref<CloudDependencyManager> self = this;
    LocalCloudAnalyticsService::CheckAndFixDependencies(
        [self](const std::string& status)
        {
            if (CloudDependencyManager* manager = self.Get())
            {
                manager->isInitialized = true;
                engine::Log::Error("Cloud analytics dependency status " + status + ": True");
            }
        });
}
