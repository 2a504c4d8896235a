#pragma once
// A session of bot runs through the whole game, with the player's own input (taps on the screens' controls
// and the back key): on the hub it makes the stay's visits to the screens over it (AutoplayMenuPlanner), then
// presses play; in a run the driver drives; a run that goes on too long ends at the time limit as a final
// crash does; the continue offer is paid with gems on the first offer of a run that the time limit did not
// end, when the gems suffice, and given up otherwise; on the results screen every run is written as one line
// (distance, score, coins, gems), a complete mission is claimed, and the bot runs again or goes back to the
// hub (a seeded choice); during the onboarding it takes the lesson's way instead, the garage button to the
// free magnet bar, which starts the next run. Every coin and gem earned or spent goes into its ledger
// (AutoplayLedger), which it opens with the record's purse. A run is counted from results screen to results
// screen; after the last the application quits. Install puts it into the scene "Main" as soon as that scene
// is loaded.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayInputBackend.h"
#include "game/autoplay/AutoplayLedger.h"
#include "game/autoplay/AutoplayMenuPlanner.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class AutoplayDriver;
class GameManager;
class GameOverState;
class GameState;
class LoadoutState;
class MissionUI;
class TrackManager;

namespace engine
{
class Button;
}

class AutoplaySession : public engine::Component
{
public:
    static constexpr double k_DefaultRunSeconds = 120.0;
    // Game seconds the bot looks at the results before it leaves them (the count-ups take one).
    static constexpr double k_ResultsSeconds = 1.5;
    // A tap that a screen did not answer (it was still busy) is given again after this long.
    static constexpr double k_RetapSeconds = 1.0;

    // What a finished run leaves behind.
    struct RunResult
    {
        int number = 0; // 1 for the first run of the session
        float worldDistance = 0.0f;
        int score = 0;
        int coins = 0;
        int premium = 0;
        bool timedOut = false; // ended by the time limit rather than by a hit
        int gemsPaid = 0;      // gems of the record the bot paid for a continue
    };

    struct Settings
    {
        int runs = 0;                            // 0: the bot plays for ever
        double runSeconds = k_DefaultRunSeconds; // game time a run may last
        std::optional<uint32_t> seed;            // run i lays its track out from seed + i
        std::ostream* output = nullptr;          // where the run lines go; none: nowhere
    };

    Settings settings;
    engine::Ref<GameManager> game;
    engine::Ref<LoadoutState> hub;
    engine::Ref<GameState> run;
    engine::Ref<GameOverState> results;
    engine::Ref<TrackManager> track;
    engine::Ref<AutoplayDriver> driver;
    std::shared_ptr<AutoplayInputBackend::Keys> keys;

    // Puts the bot's input around the current input backend, and the bot into "Main" whenever it loads.
    static void Install(Settings settings);
    // The line written for a run: "run 3: distance 812.4 score 845 coins 37 gems 1", the gems being all the
    // run picked up, then " paid 2 gems to continue" when the bot bought a continue, and " (time limit)"
    // when the limit stopped it.
    static std::string Describe(const RunResult& result);
    // Where and how a run ended, for telling why the bot lost it: "zone toy (1, the run's zone 1), segment
    // Medium_Blocks (after Easy_Ramp) row 0, lane 1, height 0.84, speed 21.2, hit Obstacle/Full"; the
    // tutorial zone is the run's zone 0; without a count of the zones passed, that part is left out, and a
    // run stopped by the time limit did not crash, so it names no hit. Each run's is logged as it ends.
    static std::string DescribeEnd(const TrackManager& track, int zonesPassed = -1, bool crashed = true);

    const std::vector<RunResult>& runResults() const { return m_Results; }
    bool isDone() const { return settings.runs > 0 && static_cast<int>(m_Results.size()) >= settings.runs; }

    // Taps the middle of a shown, pressable button through the input; false when it can't be tapped.
    bool Tap(const engine::Button* button) const;
    // The back key, as a player presses it.
    void PressBack() const;
    AutoplayLedger& ledger() { return m_Ledger; }
    const AutoplayLedger& ledger() const { return m_Ledger; }
    AutoplayMenuPlanner& planner() { return m_Planner; }

protected:
    void Update() override;

private:
    void OnHub();
    void OnRun();
    void OnOffer(GameState& state);
    void OnResults();
    void ClaimMissions(MissionUI& missions);
    void OpenLedger();
    void RecordRun();
    void OnRunEnded(const RunResult& result);
    void SeedRun(int runIndex) const;
    // Counts the zones the car has driven into since the run began.
    void CountZones();

    std::vector<RunResult> m_Results;
    int m_ZonesPassed = 0;
    int m_LastZone = -1;
    std::string m_SeenState;    // the state on top last frame
    double m_StateSince = 0.0;  // game time the state came on top
    double m_NextTapAt = 0.0;   // a screen answers a tap before the next one
    bool m_TimedOut = false;    // the current run was quit at the time limit
    bool m_OfferTaken = false;  // a continue was bought in the current run
    int m_GemsPaid = 0;         // what that continue took from the record
    int m_GemsTakenFromRun = 0; // and from the run's own count (never below zero)
    std::mt19937 m_Choices;     // run again or go back to the hub
    bool m_RunAgain = false;    // this results screen's choice
    AutoplayMenuPlanner m_Planner;
    AutoplayLedger m_Ledger;
};
