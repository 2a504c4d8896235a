/*
 * Turns the player record into JSON text and back with two recursive templates that branch on the
 * field's type: objects for types with a ForEachField overload, arrays for vectors, numbers for
 * enums, and plain values for the rest. Reading lays the file's members over a new player's
 * record, then rebuilds the live values from their stored forms, then clamps them. A bad top-level
 * member is logged and skipped, while unusable text or a failed rebuild throws SaveFormatError to
 * the caller.
 */
#include "game/persistence/PlayerDataSerializer.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonDepth.h"
#include "game/persistence/PlayerDataFields.h"
#include "game/persistence/SaveFormatError.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <type_traits>

namespace
{
using Json = nlohmann::ordered_json;

// Lets the templates recognise a vector of any item type at compile time.
template <class T> struct IsVector : std::false_type
{
};
template <class T> struct IsVector<std::vector<T>> : std::true_type
{
};

// --- Writing -----------------------------------------------------------------------------------------------

template <class T> Json ToJsonValue(T& value)
{
    if constexpr (HasFields<T>)
    {
        // An ordered_json object keeps insertion order, so the text lists members in the order
        // ForEachField visits them.
        Json object = Json::object();
        ForEachField(value, [&object](const char* name, auto& field) { object[name] = ToJsonValue(field); });
        return object;
    }
    else if constexpr (std::is_same_v<T, std::vector<bool>>)
    {
        // Items of vector<bool> are proxies, not bool objects, so they can't bind to the T&
        // parameter of ToJsonValue. This branch must stay ahead of the general vector branch,
        // which matches the type too.
        Json array = Json::array();
        for (const bool flag : value)
        {
            array.push_back(flag);
        }
        return array;
    }
    else if constexpr (IsVector<T>::value)
    {
        Json array = Json::array();
        for (auto& item : value)
        {
            array.push_back(ToJsonValue(item));
        }
        return array;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        // Enums are stored as numbers, e.g. GAME_STARTED as 1, so renumbering an enumerator
        // changes what existing saves mean.
        return static_cast<std::underlying_type_t<T>>(value);
    }
    else
    {
        return value;
    }
}

// --- Reading -----------------------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& where, const char* expected)
{
    // The path pinpoints the value, e.g. "'highscoreEntryList.highscores[2].score' is not a 32-bit
    // integer".
    throw SaveFormatError("'" + where + "' is not " + expected);
}

std::string Inside(const std::string& where, const char* name)
{
    return where.empty() ? name : where + "." + name;
}

// Refuses a value instead of truncating it: 2147483648 fails, and so does 3.0, which JSON parsing
// yields as a floating-point number.
void ReadScalar(const Json& json, const std::string& where, int32_t& out)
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

// Strict on purpose of type: the numbers 0 and 1 are refused as flags.
void ReadScalar(const Json& json, const std::string& where, bool& out)
{
    if (!json.is_boolean())
    {
        Fail(where, "true or false");
    }
    out = json.get<bool>();
}

void ReadScalar(const Json& json, const std::string& where, std::string& out)
{
    if (!json.is_string())
    {
        Fail(where, "a string");
    }
    out = json.get<std::string>();
}

// Declared ahead because ReadMember and ReadValue call each other.
template <class T> void ReadValue(const Json& json, const std::string& where, T& out);

// A missing member keeps the field's value.
template <class T> void ReadMember(const Json& object, const std::string& where, const char* name, T& field)
{
    const auto found = object.find(name);
    if (found != object.end())
    {
        ReadValue(*found, Inside(where, name), field);
    }
}

template <class T> void ReadValue(const Json& json, const std::string& where, T& out)
{
    if constexpr (HasFields<T>)
    {
        if (!json.is_object())
        {
            Fail(where, "an object");
        }
        ForEachField(out, [&](const char* name, auto& field) { ReadMember(json, where, name, field); });
    }
    else if constexpr (IsVector<T>::value)
    {
        if (!json.is_array())
        {
            Fail(where, "an array");
        }
        // The list is built aside and replaces the old one, so a new player's entries don't mix
        // with the file's; an empty array gives an empty list.
        T items;
        items.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i)
        {
            // Starts from the item type's defaults, so a car entry without magnetBars reads as 0
            // bars. For vector<bool> the value type is a real bool, so no separate branch is
            // needed here.
            typename T::value_type item{};
            ReadValue(json[i], where + "[" + std::to_string(i) + "]", item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        int32_t value = 0;
        ReadScalar(json, where, value);
        out = static_cast<T>(value);
    }
    else
    {
        ReadScalar(json, where, out);
    }
}

// A member that is there but does not read is reported and keeps the value it had: an old or damaged
// member costs that member only, not the whole record.
template <class T> void ReadTopMember(const Json& object, const char* name, T& field)
{
    const auto found = object.find(name);
    if (found == object.end())
    {
        return;
    }
    // Objects are filled member by member, so a failure halfway would leave a mix. If the `keys`
    // of consumables read but its `values` did not, working on the field itself would pair new
    // keys with old values; the copy is simply dropped.
    T value = field;
    try
    {
        ReadValue(*found, name, value);
        field = std::move(value);
    }
    catch (const SaveFormatError& error)
    {
        engine::Log::Error(std::string("PlayerData: ") + error.what() + "; '" + name +
                           "' keeps a new record's value");
    }
}
} // namespace

std::string PlayerDataSerializer::ToJson(PlayerData& record)
{
    // Must come first: the visitor sees only the date texts and dictionary lists, which would
    // otherwise still hold the state of an earlier read or write.
    record.OnBeforeSerialize();
    // A name that is not valid UTF-8 is written with replacement characters rather than failing the save.
    return ToJsonValue(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerData PlayerDataSerializer::FromJson(std::string_view text)
{
    // Runs before the parser, so text nested too deeply is refused before a tree is built from it.
    if (std::string deep; !engine::JsonDepth::Within(text, false, deep))
    {
        throw SaveFormatError("the text is " + deep);
    }
    Json json;
    try
    {
        json = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& error)
    {
        // Translated so that callers have a single exception type to catch for unreadable text.
        throw SaveFormatError(std::string("the text is not valid JSON: ") + error.what());
    }
    if (!json.is_object())
    {
        Fail("record", "an object");
    }
    PlayerData record = PlayerData::NewPlayer();
    ForEachField(record,
                 [&json](const char* name, auto& field)
                 {
                     // Whatever the file holds in the missions' place is ignored.
                     if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(field)>,
                                                   PlayerDataCollections::MissionBaseList>)
                     {
                         // ReadTopMember copies the field first, and a list of unique_ptr can't be
                         // copied, so the missions must be excluded at compile time.
                         ReadTopMember(json, name, field);
                     }
                 });
    // Has to precede the clamping, since the stocks to clamp exist as dictionary values only once
    // the lists are paired up. A failure here is not caught per member and rejects the whole
    // record.
    record.OnAfterDeserialize();
    record.ClampToPlayableRanges();
    return record;
}
