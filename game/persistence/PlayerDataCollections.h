#pragma once
// The building blocks of the player record: single-field list wrappers (each stored as an object holding one
// array), the two dictionaries and a car's upgrade bars.
#include "game/persistence/CollectableType.h"
#include "game/persistence/HighscoreEntry.h"
#include "game/persistence/MissionBase.h"
#include "game/persistence/SerializableDictionary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PlayerDataCollections
{

struct CharacterList
{
    std::vector<std::string> characters; // driver names
};

struct CharacterAccessoriesList
{
    std::vector<std::string> characterAccessories; // "driver:accessory", e.g. "Lumo:Default"
};

struct CharacterVehiclesList
{
    std::vector<std::string> characterVehicles; // car names, e.g. "Kart"
};

struct AvailableZonesList
{
    std::vector<std::string> availableZones;
};

struct VehicleAccessoriesOwnedList
{
    std::vector<std::string> vehicleAccessoriesOwned; // cars whose special part is owned
};

struct VehicleSkinsOwnedList
{
    std::vector<std::string> vehicleSkinsOwned; // "car:skinIndex"
};

// Held in memory only: the file stores this wrapper as an empty object.
struct MissionBaseList
{
    std::vector<std::unique_ptr<MissionBase>> missions;
};

struct HighscoreEntryList
{
    std::vector<HighscoreEntry> highscores; // highest first, at most 10
};

struct UnlockedStats
{
    std::string vehicleName;
    int32_t magnetBars = 0;
    int32_t invincibilityBars = 0;
    int32_t multiplierBars = 0;
    int32_t boostBars = 0;

    bool operator==(const UnlockedStats&) const = default;
};

struct SerializableUnlockedStatsList
{
    std::vector<UnlockedStats> unlockedStatsList;
};

// Car identifier to the chosen skin index.
class VehicleSkinsSelectedPerVehicleDictionary : public SerializableDictionary<std::string, int32_t>
{
};

// Kind of power-up to the number in stock.
class ConsumablesDictionary : public SerializableDictionary<CollectableType, int32_t>
{
};

} // namespace PlayerDataCollections
