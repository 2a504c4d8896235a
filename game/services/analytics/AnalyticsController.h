#pragma once
// The game's events to the engine's analytics facility. An event is sent as "production_" followed by its
// member name in lower case, with parameters keyed by lower-case property names; nothing is sent while the
// facility is disabled. Calls are fire-and-forget. One component instance exists only to keep its object
// alive across scene loads.
#include "engine/assets/Json.h"
#include "engine/core/Component.h"

#include <string>

enum class ANALYTICS_EVENT
{
    ZUM_RUN_START,
    ZUM_RUN_END,
    ZUM_VIRTUAL_PURCHASE,
    ZUM_FREE_REWARD,
    ZUM_EXPERIMENT,
    ZUM_INSTALL,
    ZUM_SHOP_OPEN,
    ZUM_REVIVE_POPUP_SEEN,
    ZUM_REVIVE_BUTTON_PRESSED,
    ZUM_REVIVE_AD_PRESSED,
    ZUM_REVIVE_AD_SEEN,
};

// ZUM_SHOP and ZUM_WIN_SCREEN are values of "zum_source", not keys.
enum class ANALYTICS_PROPERTY
{
    ZUM_COIN,
    ZUM_GEM,
    ZUM_SCORE,
    ZUM_SKIN,
    ZUM_CAR,
    ZUM_CAR_SPECIAL_PART,
    ZUM_CAR_SKIN,
    ZUM_CAR_UPGRADE,
    ZUM_SOURCE,
    ZUM_SHOP,
    ZUM_WIN_SCREEN,
    ZUM_EXPERIMENT_NAME,
    ZUM_EXPERIMENT_VARIANT,
};

// Parameter key to value (integers, strings or records), in the order given.
using AnalyticsEventData = engine::Json;

class AnalyticsController : public engine::Component
{
public:
    static constexpr const char* k_EventPrefix = "production_";

    static void EnableAnalyticsWithLimitedTracking(bool limitTracking);
    static void DisableAnalytics();

    static std::string GetReadableEventName(ANALYTICS_PROPERTY property);
    // "production_" + the member name in lower case.
    static std::string GetSentEventName(ANALYTICS_EVENT eventName);

    static void SendCustomEvent(ANALYTICS_EVENT eventName);
    static void SendCustomEvent(ANALYTICS_EVENT eventName, const AnalyticsEventData& eventData);
    // Sends the event only while the integer stored under eventTag is 0, then stores 1 there.
    static void SendCustomEventOnceForTag(const std::string& eventTag, ANALYTICS_EVENT eventName,
                                          const AnalyticsEventData& eventData = AnalyticsEventData::object());

protected:
    void Awake() override;
};
