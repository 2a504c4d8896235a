/*
 * Checks the manager's state stack with states that write each enter and exit into one shared
 * list, so the order across states can be compared as a whole. The fixture builds everything on an
 * inactive object; StartUp activates it, which makes the manager register its states and enter the
 * first. Tests then switch, push or pop and compare the list and the top state, while log captures
 * cover refused requests and bad scene data.
 */
#include "game/flow/GameManager.h"
#include "game/persistence/SaveManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace
{

using Calls = std::vector<std::string>;

std::string NameOf(AState* state)
{
    return state != nullptr ? state->GetName() : "none";
}

// Writes "Name.Enter(from) top=X" and "Name.Exit(to)" into a shared list; an optional hook runs in Enter.
class RecordingState : public AState
{
public:
    RecordingState(std::string stateName, Calls* calls) : m_StateName(std::move(stateName)), m_Calls(calls) {}

    // Runs once, at the next Enter only.
    std::function<void()> onEnter;
    int ticks = 0;

    void Enter(AState* from) override
    {
        // The top is read before the hook runs, so the entry shows the stack as it was when Enter
        // was called. The state's manager has to be set by then.
        m_Calls->push_back(m_StateName + ".Enter(" + NameOf(from) + ") top=" + NameOf(manager->topState()));
        if (onEnter)
        {
            // The hook is emptied before it is called: one that leads back into this state's Enter
            // does not run a second time, and the callable stays alive until its call returns.
            std::exchange(onEnter, {})();
        }
    }
    void Exit(AState* to) override { m_Calls->push_back(m_StateName + ".Exit(" + NameOf(to) + ")"); }
    void Tick() override { ++ticks; }
    std::string GetName() override { return m_StateName; }

private:
    std::string m_StateName;
    Calls* m_Calls;
};

class GameManagerTest : public testing_support::EngineTest
{
protected:
    // The main scene's shape: one object with the three states, the hub first, and the manager.
    void SetUp() override
    {
        EngineTest::SetUp();
        root = GameObject::Create("GameManager");
        // Inactive while the parts are added, so that the manager does not start before its states
        // are assigned.
        root->SetActive(false);
        loadout = root->AddComponent<RecordingState>("Loadout", &calls);
        game = root->AddComponent<RecordingState>("Game", &calls);
        gameOver = root->AddComponent<RecordingState>("GameOver", &calls);
        manager = root->AddComponent<GameManager>();
        // The order matters: the first entry is the one entered at start-up.
        manager->states = {loadout, game, gameOver};
    }

    void StartUp() { root->SetActive(true); }

    // The states hold a plain pointer to this list, which as a fixture member stays valid through
    // TearDown.
    Calls calls;
    GameObject* root = nullptr;
    RecordingState* loadout = nullptr;
    RecordingState* game = nullptr;
    RecordingState* gameOver = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, NothingIsOnTheStackBeforeStartUp)
{
    EXPECT_EQ(manager->topState(), nullptr);
    // The component already exists here, so this shows that the instance is set by activation and
    // not by construction.
    EXPECT_EQ(GameManager::instance(), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameManagerTest, StartUpRegistersTheStatesAndEntersTheFirst)
{
    StartUp();
    EXPECT_EQ(GameManager::instance(), manager);
    // "top=none" means that the first state is entered while the stack is still empty and is put
    // on it afterwards.
    EXPECT_EQ(calls, (Calls{"Loadout.Enter(none) top=none"}));
    EXPECT_EQ(manager->topState(), loadout);
    for (RecordingState* state : {loadout, game, gameOver})
    {
        EXPECT_EQ(state->manager.Get(), manager);
        EXPECT_EQ(manager->FindState(state->GetName()), state);
    }
    EXPECT_EQ(manager->FindState("Garage"), nullptr);
}

TEST_F(GameManagerTest, RecordExistsBeforeTheFirstStateIsEntered)
{
    // Without this check a file left over from before would make the later one pass for the wrong
    // reason.
    ASSERT_FALSE(std::filesystem::exists(dataDir() / "save.bin"));
    bool recordSeen = false;
    bool fileSeen = false;
    // The hook looks from inside Enter; a look after StartUp could not tell whether the record
    // came before or after the first state.
    loadout->onEnter = [&]
    {
        recordSeen = SaveManager::instance() != nullptr;
        fileSeen = std::filesystem::exists(dataDir() / "save.bin");
    };
    StartUp();
    EXPECT_TRUE(recordSeen);
    EXPECT_TRUE(fileSeen) << "a new record is written at once";
}

TEST_F(GameManagerTest, EveryFrameTicksOnlyTheTopState)
{
    StartUp();
    Step(3);
    // Three frames give exactly three ticks, so neither start-up nor the switch below adds a tick
    // of its own.
    EXPECT_EQ(loadout->ticks, 3);
    manager->SwitchState("Game");
    Step(2);
    EXPECT_EQ(loadout->ticks, 3);
    EXPECT_EQ(game->ticks, 2);
    EXPECT_EQ(gameOver->ticks, 0);
}

TEST_F(GameManagerTest, SwitchExitsTheOldStateBeforeEnteringTheNewAndChangesTheStackLast)
{
    StartUp();
    calls.clear();
    manager->SwitchState("Game");
    manager->SwitchState("GameOver");
    manager->SwitchState("Loadout");
    // Each Enter still reports the state being left as the top, which is how the list proves that
    // the stack changes last.
    EXPECT_EQ(calls, (Calls{"Loadout.Exit(Game)", "Game.Enter(Loadout) top=Loadout", "Game.Exit(GameOver)",
                            "GameOver.Enter(Game) top=Game", "GameOver.Exit(Loadout)",
                            "Loadout.Enter(GameOver) top=GameOver"}));
    EXPECT_EQ(manager->topState(), loadout);
    LogCapture log;
    manager->PopState();
    EXPECT_TRUE(log.Contains("only one in stack")) << "switches never grow the stack";
}

TEST_F(GameManagerTest, UnknownStateNamesAreLoggedAndChangeNothing)
{
    StartUp();
    calls.clear();
    LogCapture log;
    manager->SwitchState("Garage");
    manager->PushState("Shop");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find the state named Garage"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find the state named Shop"));
    // An empty list means that the name is looked up before the current state is exited; otherwise
    // a Loadout.Exit would stand here.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager->topState(), loadout);
    Step(1);
    EXPECT_EQ(loadout->ticks, 1) << "the current state keeps ticking";
}

TEST_F(GameManagerTest, SwitchingToTheTopStateExitsAndEntersItAgain)
{
    StartUp();
    calls.clear();
    manager->SwitchState("Loadout");
    // The manager has no shortcut for a switch to the same state, so it can be used to restart
    // one.
    EXPECT_EQ(calls, (Calls{"Loadout.Exit(Loadout)", "Loadout.Enter(Loadout) top=Loadout"}));
    EXPECT_EQ(manager->topState(), loadout);
    LogCapture log;
    manager->PopState();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't pop states, only one in stack.")) << "still one state";
}

TEST_F(GameManagerTest, PopRightAfterStartUpIsRefused)
{
    StartUp();
    calls.clear();
    LogCapture log;
    manager->PopState();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't pop states, only one in stack."));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager->topState(), loadout);
}

TEST_F(GameManagerTest, PushKeepsTheOldTopBelowAndPopReturnsToIt)
{
    StartUp();
    calls.clear();
    manager->PushState("Game");
    EXPECT_EQ(manager->topState(), game);
    manager->PopState();
    // A pushed-over state is exited although it stays on the stack, and entered again on the pop.
    // "top=Game" in the last entry shows that the popped state leaves the stack only after that
    // Enter.
    EXPECT_EQ(calls, (Calls{"Loadout.Exit(Game)", "Game.Enter(Loadout) top=Loadout", "Game.Exit(Loadout)",
                            "Loadout.Enter(Game) top=Game"}));
    EXPECT_EQ(manager->topState(), loadout);
}

TEST_F(GameManagerTest, SwitchAskedForInsideEnterStartsAfterTheCurrentSwitchHasCompleted)
{
    StartUp();
    calls.clear();
    // The hub going straight on into a run when it is entered.
    loadout->onEnter = [this] { manager->SwitchState("Game"); };
    manager->SwitchState("Loadout");
    EXPECT_EQ(calls, (Calls{"Loadout.Exit(Loadout)", "Loadout.Enter(Loadout) top=Loadout",
                            "Loadout.Exit(Game)", "Game.Enter(Loadout) top=Loadout"}));
    // The call list would read the same if the nested switch ran at once. This check tells them
    // apart: the outer switch, finishing last, would then put Loadout back on top.
    EXPECT_EQ(manager->topState(), game);
    LogCapture log;
    manager->PopState();
    EXPECT_TRUE(log.Contains("only one in stack")) << "the nested switch replaced the top, it did not add";
}

TEST_F(GameManagerTest, SceneDataErrorsAreLogged)
{
    using StateList = std::vector<engine::Ref<AState>>;
    struct Case
    {
        const char* what;
        // A function rather than a list, so that the third case adds its extra component only when
        // its turn comes and the object is inactive.
        std::function<StateList()> states;
        const char* message;
        const char* expectedTop;
    };
    const Case cases[] = {
        {"no states", [] { return StateList{}; }, "has no first state", "none"},
        {"a missing state",
         [this] {
             return StateList{loadout, nullptr, game};
         },
         "state 1 is missing", "Loadout"},
        {"two states of one name",
         [this] {
             return StateList{loadout, root->AddComponent<RecordingState>("Loadout", &calls)};
         },
         "two states are named Loadout", "Loadout"},
    };
    for (const Case& test : cases)
    {
        // Going inactive and active again makes the manager start up anew with the replaced list.
        // The capture has to exist before the activation that logs.
        root->SetActive(false);
        manager->states = test.states();
        LogCapture log;
        root->SetActive(true);
        EXPECT_TRUE(log.Contains(LogLevel::Error, test.message)) << test.what;
        // Only the empty list leaves no top; with entry 1, the second, missing, the error is
        // logged and Loadout is entered all the same.
        EXPECT_EQ(NameOf(manager->topState()), test.expectedTop) << test.what;
    }
    // Both carry the same name, so the pointer is compared.
    EXPECT_EQ(manager->FindState("Loadout"), loadout) << "the first of two states of one name is kept";
}

} // namespace
