#pragma once
// The weekly road: a run whose track is laid out from the year and the week of the year, so every player
// meets the same road all week, and a new one the next week: the road draws from its own stream of the seed
// and from fresh shuffle bags, and the catalogue's own bags are handed back when the run ends, so normal
// runs go on as before. The run
// has no continue offer: its final crash goes straight to the results. The best score of the week is kept
// in the preferences store; a new week starts from none.
#include "engine/platform/DateTime.h"
#include "game/flow/Modifier.h"

#include <array>
#include <optional>
#include <vector>

class SeededRun : public Modifier
{
public:
    static constexpr int k_DaysInAWeek = 7;
    static constexpr const char* WEEK_TAG = "PREFS_WEEKLY_ROAD_WEEK";
    static constexpr const char* BEST_TAG = "PREFS_WEEKLY_ROAD_BEST";

    // The week of today's local date.
    SeededRun();
    // The week of `day`: its day of the year (1 to 366) divided by 7, the remainder dropped (0 to 52).
    explicit SeededRun(const engine::DateTime& day);

    int week() const { return m_Seed; }
    int year() const { return m_Year; }
    // The track seed of the week: the year times 100 plus the week, e.g. 202651.
    int trackSeed() const { return m_Year * 100 + m_Seed; }
    // The best score stored for this week; 0 when the store holds another week's.
    int bestScore() const;
    // Keeps `score` as the week's best when it beats it.
    void RecordScore(int score) const;

    // Lays the run's track out from the week's seed, in a stream of its own, and fresh shuffle bags instead
    // of the track manager's seed and the catalogue's bags.
    void OnRunStart(GameState& state) override;
    bool OnRunEnd(GameState& state) override;
    // Records the run's score for the week and gives the track manager its seed and the catalogue its bags
    // back, so the next normal run is laid out as before.
    void OnRunLeave(GameState& state) override;

private:
    int m_Year = 0;
    int m_Seed = 0;
    static constexpr size_t k_BagCount = 8;
    void SwapBags();

    // The track manager's own seed while the week's lays the run out.
    std::optional<int> m_ReplacedSeed;
    // The catalogue's bags while the run draws from its own.
    std::array<std::vector<int>, k_BagCount> m_SetAsideBags;
};
