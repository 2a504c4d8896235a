#pragma once
// One play of the game, from the first frame to the last. The program shell makes it once the devices are
// open, runs its frames and ends it by destroying it. It sets up what every scene counts on: the scene
// builders, the bundle loading that the player record's manager starts, the graphic settings and, unless told
// otherwise, the music and sound managers.
//
// Every long-lived manager or catalogue is a Singleton (found or made on first use, kept across scene loads),
// so it lives in the persistent scene. Ending the session is one engine reset: every scene goes, the
// persistent one and its Singletons with it, then the asset bundles. No catalogue outlives the templates it
// points at, and the next session in the same process (tests run many) starts as a new process would.
#include <optional>

class GameSession
{
public:
    struct Settings
    {
        bool withSound = true;        // the gallery is a quiet tool: no music, no sound manager
        std::optional<int> trackSeed; // see SessionSettings
    };

    explicit GameSession(Settings settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame of the engine with the given real time step.
    void Step(float realDelta);

    // Tears the session's state down: what the destructor does, and what a test does between tests.
    static void End();

private:
    static void BuildPersistentObjects(bool withSound);
};
