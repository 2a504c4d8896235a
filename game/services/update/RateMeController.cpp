/*
 * Counts rating moments in PlayerPrefs and turns a reached count into a rating request.
 * RecordEventAndPrompt is the usual way in: it raises the stored count, compares it with the
 * moment's PromptCount and, on a match, starts ReviewSequenceCO, which falls back to the manual
 * popup on an error. The stored number is the one that decides; m_EventRecords is a copy refreshed
 * from it after each recording.
 */
#include "game/services/update/RateMeController.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/ParentalGate.h"

#include <array>

namespace
{
// Start and ReloadEventRecords walk this list, so a new kind of moment must be added here or it
// gets no entry in m_EventRecords.
constexpr std::array k_Events = {MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED,
                                 MEANINGFUL_RATE_EVENT::ACCESSORY_PURCHASED};

std::string Text(LocalizationController::LOCALIZED_STRINGS key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}
} // namespace

std::string RateMeController::EventName(MEANINGFUL_RATE_EVENT eventName)
{
    // The returned text is also the PlayerPrefs key of the count, so changing it would start that
    // count again from 0. Any value other than HIGHSCORE_ACHIEVED gets the second name; a third
    // kind needs a case here and in PromptCount.
    return eventName == MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED ? "HIGHSCORE_ACHIEVED"
                                                                  : "ACCESSORY_PURCHASED";
}

int RateMeController::PromptCount(MEANINGFUL_RATE_EVENT eventName)
{
    return eventName == MEANINGFUL_RATE_EVENT::HIGHSCORE_ACHIEVED ? 4 : 3;
}

std::string RateMeController::StorePageQuery()
{
    return "id=" + engine::Application::identifier();
}

bool RateMeController::OpenStorePage()
{
    return ParentalGate::OpenLink(k_StorePageSetting, "", StorePageQuery());
}

void RateMeController::Start()
{
    for (const MEANINGFUL_RATE_EVENT eventName : k_Events)
    {
        m_EventRecords[eventName] = 0;
    }
    ReloadEventRecords();
}

void RateMeController::ReloadEventRecords()
{
    for (const MEANINGFUL_RATE_EVENT eventName : k_Events)
    {
        m_EventRecords[eventName] = engine::PlayerPrefs::GetInt(EventName(eventName), 0);
    }
}

void RateMeController::RecordEvent(MEANINGFUL_RATE_EVENT eventName)
{
    // The new count builds on the stored number, not on the map, so it is right even before Start
    // has filled the map.
    engine::PlayerPrefs::SetInt(EventName(eventName), GetEventOccurences(eventName) + 1);
    ReloadEventRecords();
}

int RateMeController::GetEventOccurences(MEANINGFUL_RATE_EVENT eventName) const
{
    return engine::PlayerPrefs::GetInt(EventName(eventName), 0);
}

void RateMeController::RecordEventAndPrompt(MEANINGFUL_RATE_EVENT eventName)
{
    RecordEvent(eventName);
    // Equality, not "at least", makes each kind ask at one count only: the fourth high score
    // prompts, while the fifth and later ones do not.
    if (GetEventOccurences(eventName) == PromptCount(eventName))
    {
        ShowRatePopup();
    }
}

void RateMeController::ShowRatePopup()
{
    StartCoroutine(ReviewSequenceCO());
}

engine::Routine RateMeController::ReviewSequenceCO()
{
    // The flow has two stages, request and launch, and the second begins only after the first
    // ended without error. An error in either one leads to the manual popup, so the player is
    // still asked.
    const std::shared_ptr<ReviewFlowRequest> request = m_ReviewManager.RequestReviewFlow();
    const engine::WaitUntil requested{[request] { return request->isDone; }};
    co_await requested;
    if (!request->error.empty())
    {
        ShowManualPopup();
        co_return;
    }
    const std::shared_ptr<ReviewFlowRequest> launch = m_ReviewManager.LaunchReviewFlow();
    const engine::WaitUntil launched{[launch] { return launch->isDone; }};
    co_await launched;
    if (!launch->error.empty())
    {
        ShowManualPopup();
    }
}

void RateMeController::ShowManualPopup()
{
    using Key = LocalizationController::LOCALIZED_STRINGS;
    CustomizablePopup::DoubleButtonConfiguration configuration;
    configuration.title = Text(Key::RATE_US_TITLE);
    configuration.body = Text(Key::RATE_US_BODY);
    configuration.doubleButton1Text = Text(Key::NO);
    configuration.doubleButton2Text = Text(Key::YES);
    configuration.doubleButton1Callback = &CustomizablePopup::DismissPopup;
    // The callback looks the controller up when pressed instead of capturing this, so the popup
    // holds no pointer to it.
    configuration.doubleButton2Callback = [] { RateMeController::Instance()->NavigateToStore(); };
    CustomizablePopup::Open(std::move(configuration));
}

void RateMeController::NavigateToStore()
{
    // The popup is dismissed whatever OpenStorePage returns.
    OpenStorePage();
    CustomizablePopup::DismissPopup();
}
