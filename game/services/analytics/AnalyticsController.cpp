/*
 * Turns enum members into the names the facility receives and passes events on to it. Every send
 * ends in the two-argument SendCustomEvent, which holds the one check that the facility is
 * enabled. The once-only variant adds a stored marker around that call, so it lasts beyond the
 * current run.
 */
#include "game/services/analytics/AnalyticsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/platform/LocalAnalyticsFacility.h"

#include <array>
#include <cctype>

namespace
{
// Indexed by the enum's value, so the order must match ANALYTICS_EVENT and a new member needs its
// name at the same position. ZUM_INSTALL has value 5 and is sent as "production_zum_install".
constexpr std::array k_EventNames = {
    "ZUM_RUN_START",         "ZUM_RUN_END",           "ZUM_VIRTUAL_PURCHASE",
    "ZUM_FREE_REWARD",       "ZUM_EXPERIMENT",        "ZUM_INSTALL",
    "ZUM_SHOP_OPEN",         "ZUM_REVIVE_POPUP_SEEN", "ZUM_REVIVE_BUTTON_PRESSED",
    "ZUM_REVIVE_AD_PRESSED", "ZUM_REVIVE_AD_SEEN",
};

// The same rule ties this table to ANALYTICS_PROPERTY: ZUM_SOURCE has value 8 and becomes
// "zum_source".
constexpr std::array k_PropertyNames = {
    "ZUM_COIN",
    "ZUM_GEM",
    "ZUM_SCORE",
    "ZUM_SKIN",
    "ZUM_CAR",
    "ZUM_CAR_SPECIAL_PART",
    "ZUM_CAR_SKIN",
    "ZUM_CAR_UPGRADE",
    "ZUM_SOURCE",
    "ZUM_SHOP",
    "ZUM_WIN_SCREEN",
    "ZUM_EXPERIMENT_NAME",
    "ZUM_EXPERIMENT_VARIANT",
};

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}
} // namespace

void AnalyticsController::Awake()
{
    engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsController::EnableAnalyticsWithLimitedTracking(bool limitTracking)
{
    LocalAnalyticsFacility::SetLimitUserTracking(limitTracking);
    LocalAnalyticsFacility::ResumeInitialization();
}

void AnalyticsController::DisableAnalytics()
{
    LocalAnalyticsFacility::SetEnabled(false);
    LocalAnalyticsFacility::SetDeviceStatsEnabled(false);
    LocalAnalyticsFacility::SetPerformanceReportingEnabled(false);
}

std::string AnalyticsController::GetReadableEventName(ANALYTICS_PROPERTY property)
{
    return Lower(k_PropertyNames.at(static_cast<size_t>(property)));
}

std::string AnalyticsController::GetSentEventName(ANALYTICS_EVENT eventName)
{
    // The bounds-checked at() throws if a member has no entry in the table, instead of reading
    // past its end.
    return k_EventPrefix + Lower(k_EventNames.at(static_cast<size_t>(eventName)));
}

void AnalyticsController::SendCustomEvent(ANALYTICS_EVENT eventName)
{
    SendCustomEvent(eventName, AnalyticsEventData::object());
}

void AnalyticsController::SendCustomEvent(ANALYTICS_EVENT eventName, const AnalyticsEventData& eventData)
{
    if (LocalAnalyticsFacility::enabled())
    {
        LocalAnalyticsFacility::CustomEvent(GetSentEventName(eventName), eventData);
    }
}

void AnalyticsController::SendCustomEventOnceForTag(const std::string& eventTag, ANALYTICS_EVENT eventName,
                                                    const AnalyticsEventData& eventData)
{
    if (engine::PlayerPrefs::GetInt(eventTag, 0) != 0)
    {
        return;
    }
    SendCustomEvent(eventName, eventData);
    // Written whether or not the facility was enabled, so the tag means the send was attempted,
    // not that the event went out.
    engine::PlayerPrefs::SetInt(eventTag, 1);
}
