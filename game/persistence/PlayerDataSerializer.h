#pragma once
// The player record as compact JSON: members in the record's order, dates as "yyyy-MM-dd HH:mm:ss" texts,
// dictionaries as parallel `keys` and `values` arrays, the missions as an empty object.
// Reading accepts members in any order, ignores unknown ones and keeps fresh values for missing ones.
#include "game/persistence/PlayerData.h"

#include <string>
#include <string_view>

class PlayerDataSerializer
{
public:
    // Updates the record's stored forms (date texts, dictionary lists) first.
    static std::string ToJson(PlayerData& record);
    // Throws SaveFormatError for text that is not a readable record.
    static PlayerData FromJson(std::string_view text);
};
