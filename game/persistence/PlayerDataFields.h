/*
 * Pairs each stored struct with the names of its members through overloads of one function
 * template. A caller hands ForEachField a visitor, which receives a name and a mutable reference
 * per member, so the same list serves for writing a field and for filling it. A visitor that meets
 * a field whose type has an overload of its own can call ForEachField again and so walk the whole
 * tree. HasFields turns the presence of an overload into a compile-time test, which lets the
 * serializer tell objects from plain values.
 */
#pragma once
// The members of the player record as the save file names them, in the file's order: the one list that both
// the writer and the reader of the file follow. Each building block lists its own members the same way; the
// missions list none, since they are never stored.
#include "game/persistence/PlayerData.h"

// The quoted names are the keys in existing saves, so changing one makes the reader miss the old
// member and fall back to a new player's value. The C++ field behind a name can be renamed freely.
template <class Visit> void ForEachField(PlayerData& record, Visit&& visit)
{
    visit("coins", record.coins);
    visit("premium", record.premium);
    visit("usedCharacter", record.usedCharacter);
    visit("usedAccessory", record.usedAccessory);
    visit("usedVehicle", record.usedVehicle);
    visit("usedSkinVehicle", record.usedSkinVehicle);
    visit("rank", record.rank);
    visit("lastDailyRewardPercentageCap", record.lastDailyRewardPercentageCap);
    visit("multiplier", record.multiplier);
    visit("coinMultiplier", record.coinMultiplier);
    visit("isMusicOn", record.isMusicOn);
    visit("isSoundOn", record.isSoundOn);
    visit("previousName", record.previousName);
    visit("serializableLastDayDailyCollected", record.serializableLastDayDailyCollected);
    visit("serializableLastDayFreePowerupShown", record.serializableLastDayFreePowerupShown);
    visit("serializableDailyRewardDate", record.serializableDailyRewardDate);
    visit("serializableDailyShopReward", record.serializableDailyShopReward);
    visit("ftueLevel", record.ftueLevel);
    visit("characterList", record.characterList);
    visit("characterAccessoriesList", record.characterAccessoriesList);
    visit("characterVehiclesList", record.characterVehiclesList);
    visit("availableZonesList", record.availableZonesList);
    visit("vehicleAccessoriesOwnedList", record.vehicleAccessoriesOwnedList);
    visit("vehicleSkinsOwnedList", record.vehicleSkinsOwnedList);
    visit("MissionBaseList", record.MissionBaseList);
    visit("highscoreEntryList", record.highscoreEntryList);
    visit("claimedDailyReward", record.claimedDailyReward);
    visit("vehicleSkinsSelectedPerVehicle", record.vehicleSkinsSelectedPerVehicle);
    visit("consumables", record.consumables);
    visit("serializableUnlockedStatsList", record.serializableUnlockedStatsList);
}

// Only the text form is visited, so it must be refreshed before a write and turned back into a
// date after a read; PlayerData's two hooks do this.
template <class Visit> void ForEachField(SerializableDateTime& date, Visit&& visit)
{
    visit("dateString", date.dateString);
}

template <class Visit> void ForEachField(HighscoreEntry& entry, Visit&& visit)
{
    visit("name", entry.name);
    visit("score", entry.score);
}

// Template deduction accepts a class derived from SerializableDictionary, so this one overload
// serves both the skin and the consumables dictionaries. It visits the two lists rather than the
// live entries, which is why the lists must be in step before a write.
template <class K, class V, class Visit>
void ForEachField(SerializableDictionary<K, V>& dictionary, Visit&& visit)
{
    visit("keys", dictionary.keys);
    visit("values", dictionary.values);
}

namespace PlayerDataCollections
{

// The overloads for these types sit in the types' own namespace so that argument-dependent lookup
// finds them from the serializer's templates.
template <class Visit> void ForEachField(CharacterList& list, Visit&& visit)
{
    visit("characters", list.characters);
}

template <class Visit> void ForEachField(CharacterAccessoriesList& list, Visit&& visit)
{
    visit("characterAccessories", list.characterAccessories);
}

template <class Visit> void ForEachField(CharacterVehiclesList& list, Visit&& visit)
{
    visit("characterVehicles", list.characterVehicles);
}

template <class Visit> void ForEachField(AvailableZonesList& list, Visit&& visit)
{
    visit("availableZones", list.availableZones);
}

template <class Visit> void ForEachField(VehicleAccessoriesOwnedList& list, Visit&& visit)
{
    visit("vehicleAccessoriesOwned", list.vehicleAccessoriesOwned);
}

template <class Visit> void ForEachField(VehicleSkinsOwnedList& list, Visit&& visit)
{
    visit("vehicleSkinsOwned", list.vehicleSkinsOwned);
}

// The missions are drawn anew after every load: the file holds an empty object in their place.
template <class Visit> void ForEachField(MissionBaseList&, Visit&&) {}

template <class Visit> void ForEachField(HighscoreEntryList& list, Visit&& visit)
{
    visit("highscores", list.highscores);
}

// Reached once per item of unlockedStatsList, so each car's bars become one object in that array.
template <class Visit> void ForEachField(UnlockedStats& stats, Visit&& visit)
{
    visit("vehicleName", stats.vehicleName);
    visit("magnetBars", stats.magnetBars);
    visit("invincibilityBars", stats.invincibilityBars);
    visit("multiplierBars", stats.multiplierBars);
    visit("boostBars", stats.boostBars);
}

template <class Visit> void ForEachField(SerializableUnlockedStatsList& list, Visit&& visit)
{
    visit("unlockedStatsList", list.unlockedStatsList);
}

} // namespace PlayerDataCollections

// The types whose value is an object of named members.
template <class T>
concept HasFields = requires(T& value)
{
    // Only the existence of a matching overload counts. MissionBaseList therefore qualifies
    // although its overload visits nothing, and comes out as an object without members.
    ForEachField(value, [](const char*, auto&) {});
};
