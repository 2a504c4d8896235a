#pragma once
// Switches the cloud analytics service on once its dependency check has finished (polled once per frame)
// and keeps its user properties in step with the player record. Until then, properties are not set.
#include "engine/assets/Json.h"
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"

#include <string>

class CloudAnalyticsManager : public Singleton<CloudAnalyticsManager>
{
public:
    // The idle time after which the service counts a new visit.
    static constexpr int k_SessionTimeoutSeconds = 600;

    // The screens' named events. The shop's goes to the service in any case; the others only once it is on.
    static constexpr const char* EVENT_SHOP_OPENED = "shop_opened";
    static constexpr const char* EVENT_AD_UNAVAILABILITY = "ad_unavailability";
    static constexpr const char* EVENT_WINSCREEN_AD_CLICK = "winscreen_ad_click";
    static constexpr const char* EVENT_TUTORIAL_CONTINUE_GEMSAVE = "tutorial_continue_gemsave";
    static constexpr const char* EVENT_TUTORIAL_CONTINUE_ADSAVE = "tutorial_continue_adsave";
    static constexpr const char* EVENT_TUTORIAL_GARAGE_COMPLETE = "tutorial_garage_complete";

    bool IsInitialized() const { return m_IsInitialized; }
    // Logs the event to the service only once it is on; before, the event is skipped.
    void LogEventWhenReady(const std::string& name,
                           const engine::Json& parameters = engine::Json::object()) const;
    // Sets the six user properties from the player record; does nothing before the service is on.
    void UpdateProperties();

protected:
    void Start() override;

private:
    engine::Routine WaitForDependenciesCO();

    bool m_IsInitialized = false;
};
