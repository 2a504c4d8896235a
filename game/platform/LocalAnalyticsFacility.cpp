/*
 * Keeps a few switches on one shared instance and lets a custom event through to the analytics log
 * only while two of them, initialised and enabled, are both set. The static methods all reach the
 * object through Instance(), so the first call to one of them also makes it and registers it with
 * the engine.
 */
#include "game/platform/LocalAnalyticsFacility.h"

#include "game/platform/SubsystemInstance.h"

#include "game/platform/AnalyticsEventLog.h"

LocalAnalyticsFacility& LocalAnalyticsFacility::Instance()
{
    return SubsystemInstance<LocalAnalyticsFacility>();
}

void LocalAnalyticsFacility::ResumeInitialization()
{
    Instance().m_Initialized = true;
}
bool LocalAnalyticsFacility::initialized()
{
    return Instance().m_Initialized;
}
void LocalAnalyticsFacility::SetLimitUserTracking(bool limit)
{
    Instance().m_LimitUserTracking = limit;
}
bool LocalAnalyticsFacility::limitUserTracking()
{
    return Instance().m_LimitUserTracking;
}
void LocalAnalyticsFacility::SetEnabled(bool enabled)
{
    Instance().m_Enabled = enabled;
}
bool LocalAnalyticsFacility::enabled()
{
    return Instance().m_Enabled;
}
void LocalAnalyticsFacility::SetDeviceStatsEnabled(bool enabled)
{
    Instance().m_DeviceStats = enabled;
}
bool LocalAnalyticsFacility::deviceStatsEnabled()
{
    return Instance().m_DeviceStats;
}
void LocalAnalyticsFacility::SetPerformanceReportingEnabled(bool enabled)
{
    Instance().m_PerformanceReporting = enabled;
}
bool LocalAnalyticsFacility::performanceReportingEnabled()
{
    return Instance().m_PerformanceReporting;
}

bool LocalAnalyticsFacility::CustomEvent(const std::string& name, const engine::Json& parameters)
{
    // A new or just reset instance is enabled but not initialised, so events are dropped, not
    // queued, until ResumeInitialization runs.
    if (!initialized() || !enabled())
    {
        return false;
    }
    AnalyticsEventLog::Record("engine", {{"event", name}, {"parameters", parameters}});
    return true;
}

void LocalAnalyticsFacility::OnEngineReset()
{
    *this = LocalAnalyticsFacility();
}
