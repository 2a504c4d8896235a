#pragma once
// Owns every tween and sequence and advances them once per frame, after LateUpdate, in game time or real
// time. Registers with the engine on first use and forgets everything on an engine reset. Tweens killed
// while callbacks run (even their own) are freed only once no callback is running.
#include "engine/core/Subsystem.h"
#include "engine/tween/TweenNode.h"

#include <memory>
#include <vector>

namespace engine
{

class TweenManager final : public Subsystem
{
public:
    static TweenManager& Instance();

    TweenId Add(std::unique_ptr<TweenNode> node);
    // Null once the tween has been killed (or freed).
    TweenNode* Find(TweenId id) const;

    // Moves a tween that runs on its own into a sequence; false (logged) when it can't go there.
    bool Nest(TweenNode& sequence, TweenNode& tween, double start);

    void Kill(TweenNode& node, bool complete);
    void Complete(TweenNode& node);
    void Restart(TweenNode& node);
    int KillTarget(ObjectId target, bool complete);
    void KillAll();
    // Tweens and sequences that run on their own (not nested), killed ones left out.
    int activeCount() const;

    void AfterLateUpdate() override;
    // Tweens move things before the UI lays them out in the same moment.
    int Priority() const override { return -100; }
    void OnEngineReset() override;

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

private:
    TweenManager();

    // Counts callback-running work; frees the dead when the outermost one ends.
    class CallbackScope
    {
    public:
        explicit CallbackScope(TweenManager& manager) : m_Manager(manager) { ++m_Manager.m_CallbackDepth; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenManager& m_Manager;
    };

    struct Slot
    {
        std::unique_ptr<TweenNode> node;
        uint32_t generation = 1;
    };

    void Advance(TweenNode& node);
    void MarkKilled(TweenNode& node);
    void FreeKilled();
    void Free(TweenNode& node);
    static bool Animates(const TweenNode& node, ObjectId target);

    std::vector<Slot> m_Slots = std::vector<Slot>(1); // index 0 is never used: a default handle is null
    std::vector<uint32_t> m_Free;
    std::vector<TweenId> m_Running;    // not nested, in creation order
    std::vector<TweenId> m_FrameOrder; // this frame's copy of m_Running, kept to allocate nothing per frame
    std::vector<TweenId> m_SpareIds;   // lent to kills and frees for the same reason
    int m_CallbackDepth = 0;
    bool m_HasKilled = false;
    bool m_Registered = false;
};

} // namespace engine
