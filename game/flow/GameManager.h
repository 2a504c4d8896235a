#pragma once
// The main scene's stack of game states, changed by name. When enabled it makes sure the player record
// exists, registers its states and enters the first; every frame it ticks the state on top.
// Exit of the old state completes before Enter of the new one, and the stack changes only after both,
// so during Enter topState still answers the previous state. A change asked for from inside an Enter
// or an Exit starts once the change in progress has completed.
#include "game/flow/AState.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

class GameManager : public engine::Component
{
public:
    // The current instance; set when a GameManager is enabled. Null once that one is gone.
    static GameManager* instance() { return s_Instance.Get(); }

    // Scene value: the state components of the main scene; the first is the one the scene starts in.
    std::vector<engine::Ref<AState>> states;

    // The state on top of the stack, or null before start-up.
    AState* topState() const;

    void PushState(const std::string& name);
    void SwitchState(const std::string& newState);
    void PopState();
    AState* FindState(const std::string& stateName) const;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    enum class ChangeKind
    {
        Push,
        Switch,
        Pop,
    };
    struct Change
    {
        ChangeKind kind;
        std::string name;
    };

    void RegisterStates();
    // Runs the change now, or queues it when another one is in progress.
    void RequestChange(ChangeKind kind, const std::string& name);
    void Apply(const Change& change);
    void ApplyPush(const std::string& name);
    void ApplySwitch(const std::string& name);
    void ApplyPop();

    static inline engine::Ref<GameManager> s_Instance;

    std::vector<engine::Ref<AState>> m_StateStack;
    std::unordered_map<std::string, engine::Ref<AState>> m_StateDict;
    std::vector<Change> m_PendingChanges;
    bool m_Changing = false;
};
