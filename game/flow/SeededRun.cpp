/*
 * Turns a date into a week number and track seed, and lends that seed to the track manager for the
 * length of a run. OnRunStart sets the manager's own seed and the catalogue's shuffle bags aside;
 * OnRunLeave stores the score and puts both back. m_ReplacedSeed marks that the exchange is in
 * force, so the two calls have to come as a pair on the same object. The best score is stored next
 * to the track seed it was made on, which is how a score from another week is told apart.
 */
#include "game/flow/SeededRun.h"

#include "engine/platform/Clock.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/GameState.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/TrackManager.h"

namespace
{
using Bag = std::vector<int> ThemeDatabase::*;
// SwapBags pairs each entry with the m_SetAsideBags slot of the same index, so a bag added here
// needs k_BagCount raised too.
constexpr Bag k_Bags[] = {
    &ThemeDatabase::randomTutorialSegmentIndexes, &ThemeDatabase::randomEasySegmentIndexes,
    &ThemeDatabase::randomMediumSegmentIndexes,   &ThemeDatabase::randomMediumMovableSegmentIndexes,
    &ThemeDatabase::randomHardSegmentIndexes,     &ThemeDatabase::randomHardMovableSegmentIndexes,
    &ThemeDatabase::randomRewardSegmentIndexes,   &ThemeDatabase::randomPowerupSegmentIndexes,
};
} // namespace

SeededRun::SeededRun() : SeededRun(engine::Clock::Now()) {}

SeededRun::SeededRun(const engine::DateTime& day) : m_Year(day.year())
{
    const engine::DateTime newYear(day.year(), 1, 1);
    // Whole days since 1 January, plus one so that 1 January is day 1. 10 February is day 41, and
    // 41 / 7 gives week 5; days 1 to 6 give week 0.
    const int dayOfYear =
        static_cast<int>((day.date().ticks() - newYear.ticks()) / engine::DateTime::k_TicksPerDay) + 1;
    m_Seed = dayOfYear / k_DaysInAWeek;
}

int SeededRun::bestScore() const
{
    // The default of -1 matches no week's seed, so an empty store reads as no best score.
    return engine::PlayerPrefs::GetInt(WEEK_TAG, -1) == trackSeed() ? engine::PlayerPrefs::GetInt(BEST_TAG, 0)
                                                                    : 0;
}

void SeededRun::RecordScore(int score) const
{
    // Compared with this week's best, not the raw stored number: with 5000 left from an earlier
    // week, a first score of 300 beats 0 and replaces it.
    if (score <= bestScore())
    {
        return;
    }
    engine::PlayerPrefs::SetInt(WEEK_TAG, trackSeed());
    engine::PlayerPrefs::SetInt(BEST_TAG, score);
    engine::PlayerPrefs::Save();
}

void SeededRun::OnRunStart(GameState& state)
{
    if (TrackManager* track = state.trackManager.Get())
    {
        // A second start before the run is left must not come in here: it would save the week's
        // seed as the manager's own and swap the catalogue's bags back in.
        if (!m_ReplacedSeed)
        {
            m_ReplacedSeed = track->trackSeed();
            SwapBags();
        }
        track->SetTrackSeed(trackSeed());
        track->SetOwnLayoutStream(true);
    }
}

bool SeededRun::OnRunEnd(GameState& state)
{
    state.QuitToLoadout();
    return false;
}

void SeededRun::OnRunLeave(GameState& state)
{
    if (TrackManager* track = state.trackManager.Get())
    {
        // Read before the manager's seed and bags are restored, while the track still holds this
        // run's state.
        RecordScore(track->score());
        track->SetOwnLayoutStream(false);
        if (m_ReplacedSeed)
        {
            track->SetTrackSeed(*m_ReplacedSeed);
            m_ReplacedSeed.reset();
            SwapBags();
            // What this run left in its bags: the next weekly run starts from full ones again.
            for (std::vector<int>& bag : m_SetAsideBags)
            {
                bag.clear();
            }
        }
    }
}

// Exchanges the two sets in place, so the same call both lends the run its bags and returns the
// catalogue's. Calling it twice restores the starting state.
void SeededRun::SwapBags()
{
    static_assert(std::size(k_Bags) == k_BagCount);
    ThemeDatabase& catalogue = *ThemeDatabase::Instance();
    for (size_t i = 0; i < k_BagCount; ++i)
    {
        std::swap(catalogue.*k_Bags[i], m_SetAsideBags[i]);
    }
}
