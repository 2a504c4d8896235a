/*
 * Connects component names in the screen layouts to code that builds the components. Register ties
 * each name to a function, which adds the component to the given object and fills its references
 * from the entry's fields. The names and field keys are plain strings shared with the layout data,
 * so a rename has to be made on both sides.
 */
#include "game/shop/ShopScreenFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "game/shop/DailyFreeCoinShop.h"
#include "game/shop/DailyReward.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopFlags.h"
#include "game/shop/ShopNotification.h"
#include "game/shop/TimedRewardedAdController.h"
#include "game/ui/ScreenFields.h"

#include <string>

using engine::AssetReader;
using engine::GameObject;

namespace
{
void ReadFreeCoins(GameObject& object, AssetReader& fields)
{
    auto* freeCoins = object.AddComponent<DailyFreeCoinShop>();
    freeCoins->countdownLabel = ScreenFields::TextAt(fields, "countdownLabel");
    freeCoins->dailyButton = ScreenFields::ButtonAt(fields, "dailyButton");
}

void ReadDay(GameObject& object, AssetReader& fields)
{
    auto* day = object.AddComponent<DailyReward>();
    day->claimed = ScreenFields::Object(fields, "claimed");
    day->selection = ScreenFields::Object(fields, "selection");
    day->amount = ScreenFields::TextAt(fields, "amount");
}

// A card's place in the list is its day, so the order of the paths decides which card shows which
// payout.
void ReadDailyRewards(GameObject& object, AssetReader& fields)
{
    auto* controller = object.AddComponent<DailyRewardController>();
    const std::vector<GameObject*> days = fields.ObjectsAt("rewards");
    // A wrong count is reported but reading goes on.
    if (days.size() != DailyRewardController::TOTAL_DAILY_REWARD)
    {
        fields.Error("rewards", "expected the paths of the five day cards");
    }
    // Bounded by both lengths: with three paths, slots 3 and 4 stay empty, and with seven the last
    // two are ignored. The controller tests each slot for null before using it.
    for (size_t day = 0; day < days.size() && day < controller->rewards.size(); ++day)
    {
        // The card must already have its DailyReward when this runs; otherwise the slot stays
        // empty and the error below names the object.
        controller->rewards[day] = days[day] != nullptr ? days[day]->GetComponent<DailyReward>() : nullptr;
        if (days[day] != nullptr && !controller->rewards[day])
        {
            fields.Error("rewards", "the object '" + days[day]->name() + "' has no DailyReward");
        }
    }
}

void ReadTimedReward(GameObject& object, AssetReader& fields)
{
    auto* timed = object.AddComponent<TimedRewardedAdController>();
    timed->countdownLabel = ScreenFields::TextAt(fields, "countdownLabel");
    timed->dailyRewardedAdParticle = ScreenFields::Object(fields, "dailyRewardedAdParticle");
    timed->dailyRewardedAdButton = ScreenFields::ButtonAt(fields, "dailyRewardedAdButton");
}
} // namespace

void ShopScreenFactories::Register()
{
    using engine::AssetFactories;
    // Registered along with the components, so the static flags they use are cleared at an engine
    // reset.
    ShopFlags::ResetWithTheEngine();
    AssetFactories::RegisterComponent("Shop",
                                      [](GameObject& object, AssetReader&) { object.AddComponent<Shop>(); });
    AssetFactories::RegisterComponent("DailyFreeCoinShop", ReadFreeCoins);
    AssetFactories::RegisterComponent("ShopNotification",
                                      [](GameObject& object, AssetReader& fields) {
                                          object.AddComponent<ShopNotification>()->notification =
                                              ScreenFields::ImageAt(fields, "notification");
                                      });
    AssetFactories::RegisterComponent("DailyRewardController", ReadDailyRewards);
    AssetFactories::RegisterComponent("DailyReward", ReadDay);
    AssetFactories::RegisterComponent("TimedRewardedAdController", ReadTimedReward);
}
