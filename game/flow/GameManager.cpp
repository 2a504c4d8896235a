/*
 * Turns each push, switch or pop request into a queued Change, which RequestChange drains and
 * Apply passes to the matching handler. Handlers find states through the dictionary that
 * RegisterStates fills on enabling, so a state has to be listed in states to be reachable by name.
 * A request for an unknown name is logged and leaves the stack as it was.
 */
#include "game/flow/GameManager.h"

#include "game/persistence/SaveManager.h"
#include "game/services/analytics/CloudAnalyticsManager.h"

#include "engine/core/Log.h"

#include <utility>

AState* GameManager::topState() const
{
    return m_StateStack.empty() ? nullptr : m_StateStack.back().Get();
}

void GameManager::PushState(const std::string& name)
{
    RequestChange(ChangeKind::Push, name);
}

void GameManager::SwitchState(const std::string& newState)
{
    RequestChange(ChangeKind::Switch, newState);
}

void GameManager::PopState()
{
    RequestChange(ChangeKind::Pop, {});
}

AState* GameManager::FindState(const std::string& stateName) const
{
    const auto found = m_StateDict.find(stateName);
    return found != m_StateDict.end() ? found->second.Get() : nullptr;
}

void GameManager::OnEnable()
{
    // The save record is prepared before the first state is pushed, because a state's Enter may
    // read it.
    SaveManager::Load();
    SaveManager::Create();
    s_Instance = this;
    RegisterStates();
    m_StateStack.clear();
    m_PendingChanges.clear();
    if (states.empty() || !states.front())
    {
        engine::Log::Error("GameManager on '" + name() + "' has no first state to start in");
        return;
    }
    // Going through the name still reaches this very state, since registration keeps the first of
    // two equal names.
    PushState(states.front()->GetName());
}

void GameManager::Start()
{
    CloudAnalyticsManager::Instance()->UpdateProperties();
}

void GameManager::Update()
{
    // The top is read once a frame, so a state entered during this Tick gets its own first Tick in
    // the next frame.
    if (AState* top = topState())
    {
        top->Tick();
    }
}

void GameManager::RegisterStates()
{
    m_StateDict.clear();
    for (size_t i = 0; i < states.size(); ++i)
    {
        AState* state = states[i].Get();
        if (state == nullptr)
        {
            engine::Log::Error("GameManager on '" + name() + "': state " + std::to_string(i) + " is missing");
            continue;
        }
        state->manager = this;
        // emplace leaves an existing entry untouched, which is what keeps the first state.
        const auto [entry, added] = m_StateDict.emplace(state->GetName(), state);
        if (!added)
        {
            engine::Log::Error("GameManager on '" + name() + "': two states are named " + entry->first +
                               "; the first one is kept");
        }
    }
}

void GameManager::RequestChange(ChangeKind kind, const std::string& name)
{
    m_PendingChanges.push_back(Change{kind, name});
    if (m_Changing)
    {
        return;
    }
    m_Changing = true;
    // Changes asked for by an Enter or Exit join the queue and run in order once the current one is done.
    for (size_t i = 0; i < m_PendingChanges.size(); ++i)
    {
        // A copy, because Apply can lead to another request that appends to this vector and moves
        // its storage, leaving a reference dangling.
        const Change change = m_PendingChanges[i];
        Apply(change);
    }
    // Emptied only after the loop, as clearing earlier would upset the index it runs on.
    m_PendingChanges.clear();
    m_Changing = false;
}

void GameManager::Apply(const Change& change)
{
    switch (change.kind)
    {
    case ChangeKind::Push:
        ApplyPush(change.name);
        return;
    case ChangeKind::Switch:
        ApplySwitch(change.name);
        return;
    case ChangeKind::Pop:
        ApplyPop();
        return;
    }
    engine::Log::Error("GameManager switch defaulted");
}

void GameManager::ApplyPush(const std::string& name)
{
    AState* state = FindState(name);
    if (state == nullptr)
    {
        engine::Log::Error("Can't find the state named " + name);
        return;
    }
    // The old top stays on the stack below the new state, so a later pop can enter it again.
    if (AState* top = topState())
    {
        top->Exit(state);
        state->Enter(top);
    }
    else
    {
        state->Enter(nullptr);
    }
    m_StateStack.emplace_back(state);
}

void GameManager::ApplySwitch(const std::string& name)
{
    AState* state = FindState(name);
    if (state == nullptr)
    {
        engine::Log::Error("Can't find the state named " + name);
        return;
    }
    if (m_StateStack.empty())
    {
        // Nothing to replace yet: the switch enters the state like a first push.
        state->Enter(nullptr);
        m_StateStack.emplace_back(state);
        return;
    }
    AState* top = topState();
    if (top != nullptr)
    {
        top->Exit(state);
    }
    state->Enter(top);
    // Only the top entry is replaced: with A below B, switching to C leaves A below C.
    m_StateStack.back() = state;
}

void GameManager::ApplyPop()
{
    // The last state can't be popped, and past this test the stack holds at least two entries, so
    // the index below the top is valid.
    if (m_StateStack.size() <= 1)
    {
        engine::Log::Error("Can't pop states, only one in stack.");
        return;
    }
    AState* top = m_StateStack.back().Get();
    AState* below = m_StateStack[m_StateStack.size() - 2].Get();
    if (top != nullptr)
    {
        top->Exit(below);
    }
    if (below != nullptr)
    {
        below->Enter(top);
    }
    m_StateStack.pop_back();
}
