#pragma once
// Counts the moments that make a good time to ask for a rating, in the preferences store under each
// moment's name, and at a moment's fixed count asks for one: the store's review dialog when there is one,
// else the game's own popup whose yes opens the game's store page (behind the grown-ups' gate).
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"
#include "game/platform/LocalReviewService.h"

#include <map>
#include <string>

enum class MEANINGFUL_RATE_EVENT
{
    HIGHSCORE_ACHIEVED = 0,
    ACCESSORY_PURCHASED = 1,
};

class RateMeController : public Singleton<RateMeController>
{
public:
    static std::string EventName(MEANINGFUL_RATE_EVENT eventName);
    // The count at which a moment of this kind prompts: the fourth new best distance, the third car or skin.
    static int PromptCount(MEANINGFUL_RATE_EVENT eventName);
    // The store's page of this game: the setting "storePageUrl" with the query "id" = the identifier.
    static constexpr const char* k_StorePageSetting = "storePageUrl";
    static std::string StorePageQuery();
    // Shows the grown-ups' gate for the store's page.
    static bool OpenStorePage();

    void RecordEvent(MEANINGFUL_RATE_EVENT eventName);
    int GetEventOccurences(MEANINGFUL_RATE_EVENT eventName) const;
    // The callers' rule in one step: record, read, and prompt when the count equals the moment's count.
    void RecordEventAndPrompt(MEANINGFUL_RATE_EVENT eventName);

    void ShowRatePopup();
    void ShowManualPopup();
    void NavigateToStore();

    const std::map<MEANINGFUL_RATE_EVENT, int>& eventRecords() const { return m_EventRecords; }

protected:
    void Start() override;

private:
    void ReloadEventRecords();
    engine::Routine ReviewSequenceCO();

    std::map<MEANINGFUL_RATE_EVENT, int> m_EventRecords;
    LocalReviewService m_ReviewManager;
};
