/*
 * Gives the player record its starting values, passes the serialization hooks on to the members
 * that need them, and repairs numbers below what the game can use. The two hooks cover the same
 * members, so a member with hooks of its own must be added to both.
 */
#include "game/persistence/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

#include <vector>

namespace
{
// Raises a value that is too low and logs the old and new numbers. A value at the limit or above
// stays as it is: coins of -5 become 0, and a multiplier of 0 becomes 1.
void RaiseTo(const char* name, int32_t least, int32_t& value)
{
    if (value < least)
    {
        engine::Log::Error(std::string("PlayerData: '") + name + "' was " + std::to_string(value) +
                           ", below the least the game can use; it is now " + std::to_string(least));
        value = least;
    }
}
} // namespace

PlayerData PlayerData::NewPlayer()
{
    PlayerData data;
    data.characterAccessoriesList.characterAccessories.push_back("Lumo:Default");
    data.coins = 300;
    data.premium = 4;
    data.previousName = "Lumo";
    data.characterList.characters.push_back("Lumo");
    data.availableZonesList.availableZones = {"tutorial", "toy", "space", "beach", "japan"};
    data.characterVehiclesList.characterVehicles.push_back("Kart");
    data.ftueLevel = FTUE_LEVEL::ONBOARDING;
    data.serializableLastDayFreePowerupShown = SerializableDateTime(engine::Clock::Now());
    data.serializableDailyRewardDate = SerializableDateTime(engine::Clock::Today());
    // -1 is a legal value here, and ClampToPlayableRanges uses it as the lower limit for this
    // field.
    data.lastDailyRewardPercentageCap = -1;
    data.isMusicOn = true;
    data.isSoundOn = true;
    return data;
}

void PlayerData::OnBeforeSerialize()
{
    serializableLastDayDailyCollected.OnBeforeSerialize();
    serializableLastDayFreePowerupShown.OnBeforeSerialize();
    serializableDailyRewardDate.OnBeforeSerialize();
    serializableDailyShopReward.OnBeforeSerialize();
    vehicleSkinsSelectedPerVehicle.OnBeforeSerialize();
    consumables.OnBeforeSerialize();
}

void PlayerData::OnAfterDeserialize()
{
    serializableLastDayDailyCollected.OnAfterDeserialize();
    serializableLastDayFreePowerupShown.OnAfterDeserialize();
    serializableDailyRewardDate.OnAfterDeserialize();
    serializableDailyShopReward.OnAfterDeserialize();
    vehicleSkinsSelectedPerVehicle.OnAfterDeserialize();
    consumables.OnAfterDeserialize();
}

void PlayerData::ClampToPlayableRanges()
{
    RaiseTo("coins", 0, coins);
    RaiseTo("premium", 0, premium);
    RaiseTo("rank", 0, rank);
    RaiseTo("multiplier", 1, multiplier);
    RaiseTo("coinMultiplier", 1, coinMultiplier);
    RaiseTo("lastDailyRewardPercentageCap", -1, lastDailyRewardPercentageCap);
    // Kinds to drop are gathered first and removed after the loop, so the stock is not changed
    // while it is being walked. A stock of 0 is kept; only negative ones go.
    std::vector<CollectableType> empty;
    for (const auto& [type, stock] : consumables)
    {
        if (stock < 0)
        {
            engine::Log::Error("PlayerData: the stock of power-up kind " +
                               std::to_string(static_cast<int32_t>(type)) + " was " + std::to_string(stock) +
                               "; the entry is removed");
            empty.push_back(type);
        }
    }
    for (const CollectableType type : empty)
    {
        consumables.Remove(type);
    }
}
