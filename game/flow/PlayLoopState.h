#pragma once
// The state named "Game", the run loop of the main scene: once the bundles are loaded it begins a run, ticks
// the running power-ups, shows coins, gems, score and the countdown, and on the final crash stops the
// pick-ups, saves the record, waits a second and begins a new run when a key is pressed or the screen is
// tapped.
#include "game/flow/AState.h"

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace engine
{
class Text;
} // namespace engine

class CharacterInputController;
class TrackManager;

class PlayLoopState : public AState
{
public:
    static constexpr const char* k_Name = "Game";
    static constexpr float k_RestartDelay = 1.0f; // seconds after the final crash before a new run may begin

    // What a finished run leaves behind.
    struct RunResult
    {
        int number = 0; // 1 for the first run of the process
        float worldDistance = 0.0f;
        int score = 0;
        int coins = 0;
        int premium = 0;
        bool timedOut = false; // stopped by StopRun rather than by a crash
    };

    // Scene values.
    engine::Ref<TrackManager> trackManager;
    std::string gameTheme = "GameTheme"; // the run's music
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> premiumText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> messageText;

    // Told once per finished run, right after the record was saved.
    std::function<void(const RunResult&)> onRunEnded;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return k_Name; }

    // Ends the run in progress as the final crash does (a time limit); nothing while no run is on.
    void StopRun();
    // A run has begun and has not ended yet.
    bool isRunning() const { return m_Started && !m_Finished; }
    // The last run has ended and the next one may begin.
    bool canRestart() const;
    int runCount() const { return m_RunCount; }
    // Game seconds since the current run began.
    double runTime() const;

private:
    CharacterInputController* Car() const;
    void StartRun(TrackManager& track, CharacterInputController& car);
    void EndRun(TrackManager& track, CharacterInputController& car, bool timedOut);
    void TickPowerUps(CharacterInputController& car) const;
    void RefreshCounters(const TrackManager& track, const CharacterInputController& car);
    void RefreshCountdown(const TrackManager& track) const;
    void ShowMessage(const char* message) const;
    static bool RestartPressed();

    bool m_Started = false;
    bool m_Finished = false;
    bool m_ReportedMissingContent = false;
    int m_RunCount = 0;
    double m_RunStartedAt = 0.0;
    double m_RestartAllowedAt = 0.0;
    int m_CachedCoins = -1;
    int m_CachedPremium = -1;
    int m_CachedScore = -1;
};
