/*
 * Works out which day of the reward cycle is due, opens the reward scene for it and pays a claim
 * into the saved player record. The static methods run without a screen: CheckCycle derives
 * progressDay from the cycle's start date and the claimed list. The instance in the loaded scene
 * then reads progressDay to mark today's card and to choose the payout, so the check has to run
 * before the scene opens.
 */
#include "game/shop/DailyRewardController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ScreenLayout.h"
#include "game/persistence/SaveManager.h"
#include "game/shop/RewardPopup.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UINavigationController.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::array<DailyRewardController::Payout, DailyRewardController::TOTAL_DAILY_REWARD> k_Payouts{{
    {300, 0},
    {800, 0},
    {0, 1},
    {0, 2},
    {0, 4},
}};

PlayerData& Record()
{
    return SaveManager::instance()->playerData;
}

// One entry per day of the cycle, whatever length a file gave the list.
std::vector<bool>& Claimed()
{
    std::vector<bool>& claimed = Record().claimedDailyReward;
    // Missing days come in as unclaimed and surplus ones are dropped, so callers can index the
    // list by day without checking its length.
    claimed.resize(DailyRewardController::TOTAL_DAILY_REWARD, false);
    return claimed;
}

engine::DateTime CycleStart()
{
    return Record().serializableDailyRewardDate.dateTime;
}

// A day pays coins or gems, never both.
int Amount(const DailyRewardController::Payout& payout)
{
    return payout.coins > 0 ? payout.coins : payout.gems;
}

RewardPopup::Key Currency(const DailyRewardController::Payout& payout)
{
    return payout.coins > 0 ? RewardPopup::Key::SHOP_COIN : RewardPopup::Key::SHOP_GEM;
}
} // namespace

std::optional<DailyRewardController::Payout> DailyRewardController::PayoutFor(int day)
{
    if (day < 0 || day >= TOTAL_DAILY_REWARD)
    {
        return std::nullopt;
    }
    return k_Payouts[static_cast<size_t>(day)];
}

bool DailyRewardController::OpenDailyReward()
{
    if (isDailyPopupOpen)
    {
        return false;
    }
    // CheckCycle has to stay first in this condition: it sets the progressDay that the last test
    // reads.
    if (CheckCycle() && Record().ftueLevel == FTUE_LEVEL::GAME_STARTED &&
        !Claimed()[static_cast<size_t>(progressDay)])
    {
        OpenScene();
    }
    return true;
}

bool DailyRewardController::CheckCycle()
{
    if (engine::Clock::Today() < CycleStart().date())
    {
        return false;
    }
    // Until day 0 is claimed the start moves along with the calendar: a cycle begun on Monday and
    // still unclaimed on Wednesday starts again on Wednesday.
    if (IsFirstDay())
    {
        Init();
    }
    CheckProgression();
    return true;
}

void DailyRewardController::OpenScene()
{
    // Set before the load, which is asynchronous, so another check in the meantime cannot open the
    // scene twice.
    isDailyPopupOpen = true;
    engine::SceneManager::LoadSceneAsync(DAILY_REWARD_SCENE, engine::LoadSceneMode::Additive);
}

bool DailyRewardController::IsFirstDay()
{
    return !Claimed()[0];
}

void DailyRewardController::Init()
{
    const engine::DateTime today = engine::Clock::Today();
    std::vector<bool>& claimed = Claimed();
    // A cycle that already starts today with nothing claimed is left as it is, unsaved.
    if (CycleStart() == today && std::find(claimed.begin(), claimed.end(), true) == claimed.end())
    {
        return;
    }
    Record().serializableDailyRewardDate = SerializableDateTime(today);
    // The list is a reference into the record, so this clears the saved claims themselves and must
    // come before the save.
    claimed.assign(TOTAL_DAILY_REWARD, false);
    SaveManager::instance()->Save();
}

void DailyRewardController::CheckProgression()
{
    // Whole days since the start: with a start on Monday at 0:00, Wednesday at 10:00 is 208800
    // seconds, or 2.41 days, giving day 2.
    const double days = std::floor(engine::Clock::Now().SecondsSince(CycleStart()) / 86400.0);
    const std::vector<bool>& claimed = Claimed();
    // With all days claimed this stays 4, so the fifth day still counts as day 4 until midnight
    // and day 5 starts a new cycle.
    int firstUnclaimed = TOTAL_DAILY_REWARD - 1;
    for (int day = 0; day < TOTAL_DAILY_REWARD; ++day)
    {
        if (!claimed[static_cast<size_t>(day)])
        {
            firstUnclaimed = day;
            break;
        }
    }
    // With only day 0 claimed the first unclaimed day is 1, so arriving on day 2 means a day was
    // missed and the claims are wiped.
    if (days < 0.0 || days > firstUnclaimed)
    {
        progressDay = 0;
        Init();
        return;
    }
    progressDay = static_cast<int>(days);
}

void DailyRewardController::Awake()
{
    if (engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>())
    {
        layout->Bind("ClaimReward", [this] { ClaimReward(); });
        layout->Bind("Close", [this] { CloseScene(); });
    }
}

void DailyRewardController::Start()
{
    for (int day = 0; day < TOTAL_DAILY_REWARD; ++day)
    {
        if (DailyReward* reward = rewards[static_cast<size_t>(day)].Get())
        {
            ScreenWidgets::SetText(reward->amount,
                                   std::to_string(Amount(k_Payouts[static_cast<size_t>(day)])));
        }
    }
    if (SaveManager::instance() == nullptr)
    {
        return;
    }
    if (PayoutFor(progressDay))
    {
        if (DailyReward* today = rewards[static_cast<size_t>(progressDay)].Get())
        {
            today->Select();
        }
    }
    // Comes after Select because Claim hides the today marker; the other way round, a claimed card
    // for today would show both marks.
    RefreshClaimed();
    UINavigationController::actionStack.AddAction(
        [self = engine::Ref<DailyRewardController>(this)]
        {
            if (DailyRewardController* screen = self.Get())
            {
                screen->CloseScene();
            }
        });
}

void DailyRewardController::RefreshClaimed()
{
    const std::vector<bool>& claimed = Claimed();
    for (int day = 0; day < TOTAL_DAILY_REWARD; ++day)
    {
        DailyReward* reward = rewards[static_cast<size_t>(day)].Get();
        if (reward != nullptr && claimed[static_cast<size_t>(day)])
        {
            reward->Claim();
        }
    }
}

void DailyRewardController::ClaimReward()
{
    const std::optional<Payout> payout = PayoutFor(progressDay);
    if (!payout)
    {
        engine::Log::Error("Error: DailyReward switch defaulted");
    }
    // A second press before the scene is gone pays nothing.
    else if (!m_Closed && !Claimed()[static_cast<size_t>(progressDay)])
    {
        // Payout and claimed mark go into the record before the one save, so a saved payout is
        // never without its mark.
        Record().coins += payout->coins;
        Record().premium += payout->gems;
        Claimed()[static_cast<size_t>(progressDay)] = true;
        SaveManager::instance()->Save();
        RewardPopup::ShowEarned(Amount(*payout), Currency(*payout));
    }
    RefreshClaimed();
    CloseScene();
}

void DailyRewardController::CloseScene()
{
    // The unload is asynchronous, so a second close can still arrive; without this guard it would
    // take another screen's entry off the back stack.
    if (m_Closed)
    {
        return;
    }
    m_Closed = true;
    UINavigationController::actionStack.RemoveLastAction();
    engine::SceneManager::UnloadSceneAsync(DAILY_REWARD_SCENE);
}
