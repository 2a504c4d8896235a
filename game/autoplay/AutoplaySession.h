#pragma once
// A session of bot runs: the driver plays, every finished run is written as one line (distance, score, coins,
// gems), a run that goes on too long is stopped at the time limit, the next run is started with a key press
// as a player would, and after the last run the application quits. Install puts it into the scene "Main" as
// soon as that scene is loaded.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayInputBackend.h"
#include "game/flow/PlayLoopState.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AutoplayDriver;
class TrackManager;

class AutoplaySession : public engine::Component
{
public:
    static constexpr double k_DefaultRunSeconds = 120.0;

    struct Settings
    {
        int runs = 0;                            // 0: the bot plays for ever
        double runSeconds = k_DefaultRunSeconds; // game time a run may last
        std::optional<uint32_t> seed;            // run i lays its track out from seed + i
        std::ostream* output = nullptr;          // where the run lines go; none: nowhere
    };

    Settings settings;
    engine::Ref<PlayLoopState> state;
    engine::Ref<TrackManager> track;
    engine::Ref<AutoplayDriver> driver;
    std::shared_ptr<AutoplayInputBackend::Keys> keys;

    // Puts the bot's input around the current input backend, and the bot into "Main" whenever it loads.
    static void Install(Settings settings);
    // The line written for a run: "run 3: distance 812.4 score 845 coins 37 gems 1", with " (time limit)"
    // when the limit stopped it.
    static std::string Describe(const PlayLoopState::RunResult& result);
    // Where and how a run ended, for telling why the bot lost it: "zone toy (1, the run's zone 1), segment
    // Medium_Blocks (after Easy_Ramp) row 0, lane 1, height 0.84, speed 21.2, hit Obstacle/Full"; the
    // tutorial zone is the run's zone 0; without a count of the zones passed, that part is left out, and a
    // run stopped by the time limit did not crash, so it names no hit. Each run's is logged as it ends.
    static std::string DescribeEnd(const TrackManager& track, int zonesPassed = -1, bool crashed = true);

    const std::vector<PlayLoopState::RunResult>& results() const { return m_Results; }
    bool isDone() const { return settings.runs > 0 && static_cast<int>(m_Results.size()) >= settings.runs; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnRunEnded(const PlayLoopState::RunResult& result);
    void SeedRun(int runIndex) const;
    // Counts the zones the car has driven into since the run began.
    void CountZones();

    std::vector<PlayLoopState::RunResult> m_Results;
    int m_ZonesPassed = 0;
    int m_LastZone = -1;
};
