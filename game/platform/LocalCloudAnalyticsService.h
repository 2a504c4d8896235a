#pragma once
// The cloud analytics service, ours: named events and user properties go to the analytics log while
// collection is on, and are dropped while it is off. The dependency check answers on the next frame.
// Everything is forgotten by an engine reset.
#include "engine/assets/Json.h"
#include "engine/core/Subsystem.h"

#include <functional>
#include <map>
#include <string>

class LocalCloudAnalyticsService final : public engine::Subsystem
{
public:
    // The service's standard names.
    static constexpr const char* ParameterAdFormat = "ad_format";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";
    static constexpr const char* DependencyStatusAvailable = "Available";

    using DependencyCallback = std::function<void(const std::string& status)>;
    static void CheckAndFixDependencies(DependencyCallback onChecked);

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool collectionEnabled();
    static void SetSessionTimeoutSeconds(int seconds);
    static int sessionTimeoutSeconds();
    static void SetUserProperty(const std::string& name, const std::string& value);
    // The properties set so far.
    static const std::map<std::string, std::string>& userProperties();
    static void LogEvent(const std::string& name, const engine::Json& parameters = engine::Json::object());

    void BeginFrame() override;
    void OnEngineReset() override;

    // Made by SubsystemInstance only.
    LocalCloudAnalyticsService() = default;

private:
    static LocalCloudAnalyticsService& Instance();

    bool m_CollectionEnabled = false;
    int m_SessionTimeoutSeconds = 1800;
    std::map<std::string, std::string> m_UserProperties;
    DependencyCallback m_PendingCheck;
};
