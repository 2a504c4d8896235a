#pragma once
// The player record as compact JSON: members in the record's order, dates as "yyyy-MM-dd HH:mm:ss" texts,
// dictionaries as parallel `keys` and `values` arrays, the missions as an empty object.
// Reading accepts members in any order and ignores unknown ones. A member that is missing, or there but of
// the wrong form (reported), takes the value a new player's record starts with, so an older file still reads.
#include "game/persistence/PlayerData.h"

#include <string>
#include <string_view>

class PlayerDataSerializer
{
public:
    // Updates the record's stored forms (date texts, dictionary lists) first.
    static std::string ToJson(PlayerData& record);
    // Throws SaveFormatError for text that is not a readable record: not JSON, nested too deeply, not an
    // object, a date text off the pattern, a dictionary whose lists do not pair up.
    static PlayerData FromJson(std::string_view text);
};
