#include "game/persistence/PlayerDataSerializer.h"

#include "game/persistence/SaveFormatError.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace
{
using Json = nlohmann::ordered_json;
using namespace PlayerDataCollections;

// --- Writing -----------------------------------------------------------------------------------------------

Json ToJsonValue(const SerializableDateTime& date)
{
    return Json{{"dateString", date.dateString}};
}

Json ToJsonValue(const HighscoreEntry& entry)
{
    return Json{{"name", entry.name}, {"score", entry.score}};
}

Json ToJsonValue(const UnlockedStats& stats)
{
    return Json{{"vehicleName", stats.vehicleName},
                {"magnetBars", stats.magnetBars},
                {"invincibilityBars", stats.invincibilityBars},
                {"multiplierBars", stats.multiplierBars},
                {"boostBars", stats.boostBars}};
}

template <class T> Json ToJsonArray(const std::vector<T>& items)
{
    Json array = Json::array();
    for (const T& item : items)
    {
        if constexpr (std::is_same_v<T, HighscoreEntry> || std::is_same_v<T, UnlockedStats>)
        {
            array.push_back(ToJsonValue(item));
        }
        else
        {
            array.push_back(item);
        }
    }
    return array;
}

template <class K, class V> Json ToJsonValue(const SerializableDictionary<K, V>& dictionary)
{
    return Json{{"keys", ToJsonArray(dictionary.keys)}, {"values", ToJsonArray(dictionary.values)}};
}

Json Wrapped(const char* field, Json array)
{
    Json object = Json::object();
    object[field] = std::move(array);
    return object;
}

// --- Reading -----------------------------------------------------------------------------------------------

// Every form a member can take; declared first so that each reader finds the others.
void ReadValue(const Json& json, const std::string& where, int32_t& out);
void ReadValue(const Json& json, const std::string& where, bool& out);
void ReadValue(const Json& json, const std::string& where, std::string& out);
void ReadValue(const Json& json, const std::string& where, SerializableDateTime& out);
void ReadValue(const Json& json, const std::string& where, HighscoreEntry& out);
void ReadValue(const Json& json, const std::string& where, UnlockedStats& out);
template <class T> void ReadValue(const Json& json, const std::string& where, std::vector<T>& out);
template <class K, class V>
void ReadValue(const Json& json, const std::string& where, SerializableDictionary<K, V>& out);

[[noreturn]] void Fail(const std::string& where, const char* expected)
{
    throw SaveFormatError("'" + where + "' is not " + expected);
}

void ReadValue(const Json& json, const std::string& where, int32_t& out)
{
    constexpr int64_t k_Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t k_Max = std::numeric_limits<int32_t>::max();
    // Non-negative numbers arrive as unsigned; one that does not fit an int64 is out of range anyway.
    const bool fits = json.is_number_unsigned() ? json.get<uint64_t>() <= static_cast<uint64_t>(k_Max)
                                                : json.is_number_integer() && json.get<int64_t>() >= k_Min &&
                                                      json.get<int64_t>() <= k_Max;
    if (!fits)
    {
        Fail(where, "a 32-bit integer");
    }
    out = static_cast<int32_t>(json.get<int64_t>());
}

template <class E>
requires std::is_enum_v<E>
void ReadValue(const Json& json, const std::string& where, E& out)
{
    int32_t value = 0;
    ReadValue(json, where, value);
    out = static_cast<E>(value);
}

void ReadValue(const Json& json, const std::string& where, bool& out)
{
    if (!json.is_boolean())
    {
        Fail(where, "true or false");
    }
    out = json.get<bool>();
}

void ReadValue(const Json& json, const std::string& where, std::string& out)
{
    if (!json.is_string())
    {
        Fail(where, "a string");
    }
    out = json.get<std::string>();
}

const Json& ObjectOf(const Json& json, const std::string& where)
{
    if (!json.is_object())
    {
        Fail(where, "an object");
    }
    return json;
}

// Reads the member when it is there; a missing member keeps the field's fresh value.
template <class T> void ReadMember(const Json& object, const std::string& where, const char* name, T& field)
{
    const auto found = object.find(name);
    if (found != object.end())
    {
        ReadValue(*found, where.empty() ? name : where + "." + name, field);
    }
}

void ReadValue(const Json& json, const std::string& where, SerializableDateTime& out)
{
    ReadMember(ObjectOf(json, where), where, "dateString", out.dateString);
}

void ReadValue(const Json& json, const std::string& where, HighscoreEntry& out)
{
    const Json& object = ObjectOf(json, where);
    ReadMember(object, where, "name", out.name);
    ReadMember(object, where, "score", out.score);
}

void ReadValue(const Json& json, const std::string& where, UnlockedStats& out)
{
    const Json& object = ObjectOf(json, where);
    ReadMember(object, where, "vehicleName", out.vehicleName);
    ReadMember(object, where, "magnetBars", out.magnetBars);
    ReadMember(object, where, "invincibilityBars", out.invincibilityBars);
    ReadMember(object, where, "multiplierBars", out.multiplierBars);
    ReadMember(object, where, "boostBars", out.boostBars);
}

template <class T> void ReadValue(const Json& json, const std::string& where, std::vector<T>& out)
{
    if (!json.is_array())
    {
        Fail(where, "an array");
    }
    out.clear();
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        T item{};
        ReadValue(json[i], where + "[" + std::to_string(i) + "]", item);
        out.push_back(std::move(item));
    }
}

template <class K, class V>
void ReadValue(const Json& json, const std::string& where, SerializableDictionary<K, V>& out)
{
    const Json& object = ObjectOf(json, where);
    ReadMember(object, where, "keys", out.keys);
    ReadMember(object, where, "values", out.values);
}

// Every single-field list wrapper: an object holding its one array.
template <class T>
void ReadWrapper(const Json& object, const char* name, const char* field, std::vector<T>& list)
{
    const auto found = object.find(name);
    if (found != object.end())
    {
        ReadMember(ObjectOf(*found, name), name, field, list);
    }
}
} // namespace

std::string PlayerDataSerializer::ToJson(PlayerData& record)
{
    record.OnBeforeSerialize();
    Json json = Json::object();
    json["coins"] = record.coins;
    json["premium"] = record.premium;
    json["usedCharacter"] = record.usedCharacter;
    json["usedAccessory"] = record.usedAccessory;
    json["usedVehicle"] = record.usedVehicle;
    json["usedSkinVehicle"] = record.usedSkinVehicle;
    json["rank"] = record.rank;
    json["lastDailyRewardPercentageCap"] = record.lastDailyRewardPercentageCap;
    json["multiplier"] = record.multiplier;
    json["coinMultiplier"] = record.coinMultiplier;
    json["isMusicOn"] = record.isMusicOn;
    json["isSoundOn"] = record.isSoundOn;
    json["previousName"] = record.previousName;
    json["serializableLastDayDailyCollected"] = ToJsonValue(record.serializableLastDayDailyCollected);
    json["serializableLastDayFreePowerupShown"] = ToJsonValue(record.serializableLastDayFreePowerupShown);
    json["serializableDailyRewardDate"] = ToJsonValue(record.serializableDailyRewardDate);
    json["serializableDailyShopReward"] = ToJsonValue(record.serializableDailyShopReward);
    json["ftueLevel"] = static_cast<int32_t>(record.ftueLevel);
    json["characterList"] = Wrapped("characters", ToJsonArray(record.characterList.characters));
    json["characterAccessoriesList"] =
        Wrapped("characterAccessories", ToJsonArray(record.characterAccessoriesList.characterAccessories));
    json["characterVehiclesList"] =
        Wrapped("characterVehicles", ToJsonArray(record.characterVehiclesList.characterVehicles));
    json["availableZonesList"] =
        Wrapped("availableZones", ToJsonArray(record.availableZonesList.availableZones));
    json["vehicleAccessoriesOwnedList"] = Wrapped(
        "vehicleAccessoriesOwned", ToJsonArray(record.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned));
    json["vehicleSkinsOwnedList"] =
        Wrapped("vehicleSkinsOwned", ToJsonArray(record.vehicleSkinsOwnedList.vehicleSkinsOwned));
    json["MissionBaseList"] = Json::object();
    json["highscoreEntryList"] = Wrapped("highscores", ToJsonArray(record.highscoreEntryList.highscores));
    json["claimedDailyReward"] = ToJsonArray(record.claimedDailyReward);
    json["vehicleSkinsSelectedPerVehicle"] = ToJsonValue(record.vehicleSkinsSelectedPerVehicle);
    json["consumables"] = ToJsonValue(record.consumables);
    json["serializableUnlockedStatsList"] =
        Wrapped("unlockedStatsList", ToJsonArray(record.serializableUnlockedStatsList.unlockedStatsList));
    // A name that is not valid UTF-8 is written with replacement characters rather than failing the save.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerData PlayerDataSerializer::FromJson(std::string_view text)
{
    Json json;
    try
    {
        json = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& error)
    {
        throw SaveFormatError(std::string("the text is not valid JSON: ") + error.what());
    }
    const Json& object = ObjectOf(json, "record");
    PlayerData record;
    const std::string top;
    ReadMember(object, top, "coins", record.coins);
    ReadMember(object, top, "premium", record.premium);
    ReadMember(object, top, "usedCharacter", record.usedCharacter);
    ReadMember(object, top, "usedAccessory", record.usedAccessory);
    ReadMember(object, top, "usedVehicle", record.usedVehicle);
    ReadMember(object, top, "usedSkinVehicle", record.usedSkinVehicle);
    ReadMember(object, top, "rank", record.rank);
    ReadMember(object, top, "lastDailyRewardPercentageCap", record.lastDailyRewardPercentageCap);
    ReadMember(object, top, "multiplier", record.multiplier);
    ReadMember(object, top, "coinMultiplier", record.coinMultiplier);
    ReadMember(object, top, "isMusicOn", record.isMusicOn);
    ReadMember(object, top, "isSoundOn", record.isSoundOn);
    ReadMember(object, top, "previousName", record.previousName);
    ReadMember(object, top, "serializableLastDayDailyCollected", record.serializableLastDayDailyCollected);
    ReadMember(object, top, "serializableLastDayFreePowerupShown",
               record.serializableLastDayFreePowerupShown);
    ReadMember(object, top, "serializableDailyRewardDate", record.serializableDailyRewardDate);
    ReadMember(object, top, "serializableDailyShopReward", record.serializableDailyShopReward);
    ReadMember(object, top, "ftueLevel", record.ftueLevel);
    ReadWrapper(object, "characterList", "characters", record.characterList.characters);
    ReadWrapper(object, "characterAccessoriesList", "characterAccessories",
                record.characterAccessoriesList.characterAccessories);
    ReadWrapper(object, "characterVehiclesList", "characterVehicles",
                record.characterVehiclesList.characterVehicles);
    ReadWrapper(object, "availableZonesList", "availableZones", record.availableZonesList.availableZones);
    ReadWrapper(object, "vehicleAccessoriesOwnedList", "vehicleAccessoriesOwned",
                record.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned);
    ReadWrapper(object, "vehicleSkinsOwnedList", "vehicleSkinsOwned",
                record.vehicleSkinsOwnedList.vehicleSkinsOwned);
    // The missions are never stored: whatever "MissionBaseList" holds is ignored.
    ReadWrapper(object, "highscoreEntryList", "highscores", record.highscoreEntryList.highscores);
    ReadMember(object, top, "claimedDailyReward", record.claimedDailyReward);
    ReadMember(object, top, "vehicleSkinsSelectedPerVehicle", record.vehicleSkinsSelectedPerVehicle);
    ReadMember(object, top, "consumables", record.consumables);
    ReadWrapper(object, "serializableUnlockedStatsList", "unlockedStatsList",
                record.serializableUnlockedStatsList.unlockedStatsList);
    record.OnAfterDeserialize();
    return record;
}
