#pragma once
// One line of the local high-score table. Entries order highest score first.
#include <cstdint>
#include <string>

struct HighscoreEntry
{
    std::string name;
    int32_t score = 0;

    // Negative when this entry goes before `other`: the comparison of other's score with this one's.
    int CompareTo(const HighscoreEntry& other) const
    {
        return other.score < score ? -1 : (other.score > score ? 1 : 0);
    }
    // Orders the table: a higher score comes first.
    bool operator<(const HighscoreEntry& other) const { return CompareTo(other) < 0; }
    bool operator==(const HighscoreEntry&) const = default;
};
