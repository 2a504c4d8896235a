#pragma once
// The engine's analytics facility, ours: custom events with parameters go to the analytics log. Nothing is
// collected until ResumeInitialization, so the privacy decision always comes first; once disabled, nothing is
// collected for the rest of the process. Every switch is forgotten by an engine reset.
#include "engine/assets/Json.h"
#include "engine/core/Subsystem.h"

#include <string>

class LocalAnalyticsFacility final : public engine::Subsystem
{
public:
    static void ResumeInitialization();
    static bool initialized();
    static void SetLimitUserTracking(bool limit);
    static bool limitUserTracking();
    static void SetEnabled(bool enabled);
    static bool enabled();
    static void SetDeviceStatsEnabled(bool enabled);
    static bool deviceStatsEnabled();
    static void SetPerformanceReportingEnabled(bool enabled);
    static bool performanceReportingEnabled();

    // Records the event when initialised and enabled; answers whether it was recorded.
    static bool CustomEvent(const std::string& name, const engine::Json& parameters);

    void OnEngineReset() override;

    // Made by SubsystemInstance only.
    LocalAnalyticsFacility() = default;

private:
    static LocalAnalyticsFacility& Instance();

    bool m_Initialized = false;
    bool m_LimitUserTracking = false;
    bool m_Enabled = true;
    bool m_DeviceStats = true;
    bool m_PerformanceReporting = true;
};
