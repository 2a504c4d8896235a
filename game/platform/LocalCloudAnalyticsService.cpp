/*
 * Forwards events and user properties to the analytics log while collection is on, and holds one
 * pending dependency check that BeginFrame answers. Collection starts off, so
 * SetAnalyticsCollectionEnabled(true) has to come before the first event or property that should
 * be kept.
 */
#include "game/platform/LocalCloudAnalyticsService.h"

#include "game/platform/SubsystemInstance.h"

#include "game/platform/AnalyticsEventLog.h"

LocalCloudAnalyticsService& LocalCloudAnalyticsService::Instance()
{
    return SubsystemInstance<LocalCloudAnalyticsService>();
}

// There is one slot: a second call before the next frame replaces the first callback, which then
// never runs.
void LocalCloudAnalyticsService::CheckAndFixDependencies(DependencyCallback onChecked)
{
    Instance().m_PendingCheck = std::move(onChecked);
}

void LocalCloudAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled)
{
    Instance().m_CollectionEnabled = enabled;
}

bool LocalCloudAnalyticsService::collectionEnabled()
{
    return Instance().m_CollectionEnabled;
}

void LocalCloudAnalyticsService::SetSessionTimeoutSeconds(int seconds)
{
    Instance().m_SessionTimeoutSeconds = seconds;
}

int LocalCloudAnalyticsService::sessionTimeoutSeconds()
{
    return Instance().m_SessionTimeoutSeconds;
}

void LocalCloudAnalyticsService::SetUserProperty(const std::string& name, const std::string& value)
{
    // A property set while collection is off is not stored either, so userProperties() lacks it
    // after collection is turned on.
    if (!collectionEnabled())
    {
        return;
    }
    Instance().m_UserProperties[name] = value;
    AnalyticsEventLog::Record("cloud", {{"userProperty", name}, {"value", value}});
}

const std::map<std::string, std::string>& LocalCloudAnalyticsService::userProperties()
{
    return Instance().m_UserProperties;
}

void LocalCloudAnalyticsService::LogEvent(const std::string& name, const engine::Json& parameters)
{
    if (collectionEnabled())
    {
        AnalyticsEventLog::Record("cloud", {{"event", name}, {"parameters", parameters}});
    }
}

void LocalCloudAnalyticsService::BeginFrame()
{
    if (DependencyCallback check = std::move(m_PendingCheck))
    {
        // Cleared before the call, so a callback that asks for another check keeps its new request
        // for the next frame.
        m_PendingCheck = nullptr;
        check(DependencyStatusAvailable);
    }
}

void LocalCloudAnalyticsService::OnEngineReset()
{
    *this = LocalCloudAnalyticsService();
}
