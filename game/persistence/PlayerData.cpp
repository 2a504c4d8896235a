#include "game/persistence/PlayerData.h"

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
