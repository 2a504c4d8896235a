#pragma once
// All the player's progress, in one record. The fields' order is also the order of the members in the save
// file. A freshly constructed record has only the neutral values below; SaveManager::NewSave gives a new
// player's.
#include "game/persistence/PlayerDataCollections.h"
#include "game/persistence/SerializableDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

// Onboarding progress.
enum class FTUE_LEVEL : int32_t
{
    ONBOARDING = 0,   // the first run and the garage lesson are still ahead
    GAME_STARTED = 1, // the garage has been closed once
};

struct PlayerData
{
    static constexpr int k_DailyRewardDays = 5;

    PlayerData() = default;
    PlayerData(PlayerData&&) = default;
    PlayerData& operator=(PlayerData&&) = default;

    // A new player's record: 300 coins, 4 gems, the driver "Lumo" with "Lumo:Default", the car "Kart", the
    // five first zones, music and sound on, onboarding ahead. It has no missions yet.
    static PlayerData NewPlayer();

    int32_t coins = 0;
    int32_t premium = 0; // gems
    int32_t usedCharacter = 0;
    int32_t usedAccessory = 0;
    int32_t usedVehicle = 0;
    int32_t usedSkinVehicle = 0;
    int32_t rank = 0;
    int32_t lastDailyRewardPercentageCap = 0; // -1: not yet set
    int32_t multiplier = 1;
    int32_t coinMultiplier = 1;
    bool isMusicOn = false;
    bool isSoundOn = false;
    std::string previousName;
    SerializableDateTime serializableLastDayDailyCollected;
    SerializableDateTime serializableLastDayFreePowerupShown;
    SerializableDateTime serializableDailyRewardDate;
    SerializableDateTime serializableDailyShopReward;
    FTUE_LEVEL ftueLevel = FTUE_LEVEL::ONBOARDING;
    PlayerDataCollections::CharacterList characterList;
    PlayerDataCollections::CharacterAccessoriesList characterAccessoriesList;
    PlayerDataCollections::CharacterVehiclesList characterVehiclesList;
    PlayerDataCollections::AvailableZonesList availableZonesList;
    PlayerDataCollections::VehicleAccessoriesOwnedList vehicleAccessoriesOwnedList;
    PlayerDataCollections::VehicleSkinsOwnedList vehicleSkinsOwnedList;
    PlayerDataCollections::MissionBaseList MissionBaseList;
    PlayerDataCollections::HighscoreEntryList highscoreEntryList;
    std::vector<bool> claimedDailyReward = std::vector<bool>(k_DailyRewardDays, false);
    PlayerDataCollections::VehicleSkinsSelectedPerVehicleDictionary vehicleSkinsSelectedPerVehicle;
    PlayerDataCollections::ConsumablesDictionary consumables;
    PlayerDataCollections::SerializableUnlockedStatsList serializableUnlockedStatsList;

    // Brings the stored forms (date texts, dictionary lists) in line with the values, just before a write.
    void OnBeforeSerialize();
    // Brings the values in line with the stored forms, just after a read; throws SaveFormatError.
    void OnAfterDeserialize();
    // Raises values read from a file to the least the game can work with (logged): balances, rank and stocks
    // not below 0, the multipliers not below 1, the reward cap not below -1. Large values are kept.
    void ClampToPlayableRanges();
};
