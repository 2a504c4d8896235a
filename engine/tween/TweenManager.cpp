/*
 * Keeps tweens in reusable slots and steps the ones that run on their own once a frame. An id
 * pairs a slot index with a generation that rises when the slot is emptied, so old handles stop
 * matching. Killing has two stages: a node is first marked, which hides it from Find, and its
 * memory goes when the outermost CallbackScope ends, because code further up the stack may still
 * be using it. Nested tweens keep their slots but leave the running list, and are stepped, killed
 * and freed through their sequence.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/BlockPool.h"
#include "engine/core/BorrowedList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{
namespace
{
bool SameObject(ObjectId a, ObjectId b)
{
    return a.index == b.index && a.generation == b.generation;
}

// Runs after the node is marked killed, so a handle to it used inside the callback finds nothing.
void CallOnKill(const TweenNode& node)
{
    if (node.onKill)
    {
        std::function<void()> call = node.onKill;
        call();
    }
}
} // namespace

TweenManager& TweenManager::Instance()
{
    static TweenManager instance;
    return instance;
}

// Room for the tweens a busy stretch of a run has going at once, so its frames do not grow the lists.
TweenManager::TweenManager()
{
    constexpr size_t k_ExpectedTweens = 64;
    m_Slots.reserve(k_ExpectedTweens);
    m_Free.reserve(k_ExpectedTweens);
    m_Running.reserve(k_ExpectedTweens);
    m_FrameOrder.reserve(k_ExpectedTweens);
    m_SpareIds.reserve(k_ExpectedTweens);
    BlockPool::Stock(sizeof(TweenNode), static_cast<int>(k_ExpectedTweens));
}

TweenManager::CallbackScope::~CallbackScope()
{
    // Scopes nest: an OnComplete that kills another tween during the frame update takes the depth
    // to 2 and back to 1, and freeing waits for the update's own scope.
    if (--m_Manager.m_CallbackDepth == 0 && m_Manager.m_HasKilled)
    {
        m_Manager.FreeKilled();
    }
}

// Takes ownership; the node must not be null. Slots hold nodes by pointer, so growing the list
// during a callback does not move a node that is being stepped.
TweenId TweenManager::Add(std::unique_ptr<TweenNode> node)
{
    if (!m_Registered)
    {
        Engine::AddSubsystem(*this);
        m_Registered = true;
    }
    uint32_t index;
    if (!m_Free.empty())
    {
        index = m_Free.back();
        m_Free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.push_back(Slot{});
    }
    // Taken after the push_back above, which can move the slots.
    Slot& slot = m_Slots[index];
    node->id = TweenId{index, slot.generation};
    slot.node = std::move(node);
    m_Running.push_back(slot.node->id);
    return slot.node->id;
}

TweenNode* TweenManager::Find(TweenId id) const
{
    if (id.index == 0 || id.index >= m_Slots.size())
    {
        return nullptr;
    }
    const Slot& slot = m_Slots[id.index];
    // A killed node counts as gone even while its memory waits to be freed.
    if (slot.generation != id.generation || !slot.node || slot.node->killed)
    {
        return nullptr;
    }
    return slot.node.get();
}

bool TweenManager::Nest(TweenNode& sequence, TweenNode& tween, double start)
{
    bool isAncestor = false;
    // The walk begins at the sequence itself, so this refuses both adding it to itself and adding
    // one of its ancestors, either of which would make a cycle.
    for (const TweenNode* up = &sequence; up != nullptr; up = up->parent)
    {
        isAncestor = isAncestor || up == &tween;
    }
    if (!sequence.isSequence() || sequence.started || isAncestor || tween.parent != nullptr || tween.started)
    {
        Log::Error("Tween: can't add a tween to a sequence that has started, to itself, or one that already "
                   "runs or belongs to a sequence");
        return false;
    }
    if (tween.loops < 0)
    {
        Log::Warning("Tween: endless loops inside a sequence run once");
        tween.loops = 1;
    }
    // Left in the list, the tween would be stepped by the manager as well as by its sequence.
    std::erase_if(m_Running, [&tween](TweenId id) { return id.index == tween.id.index; });
    sequence.AddElement(start, &tween, {});
    return true;
}

// Marks the whole tree below the node. Call it inside a CallbackScope, whose end does the freeing.
void TweenManager::MarkKilled(TweenNode& node)
{
    node.killed = true;
    m_HasKilled = true;
    for (const TweenNode::Element& element : node.elements())
    {
        if (element.tween != nullptr)
        {
            MarkKilled(*element.tween);
        }
    }
}

void TweenManager::Kill(TweenNode& node, bool complete)
{
    if (node.killed || node.parent != nullptr)
    {
        return;
    }
    CallbackScope scope(*this);
    if (complete)
    {
        Complete(node);
    }
    // Completing may already have killed the tween through auto-kill or a callback; the test keeps
    // OnKill from running twice.
    if (!node.killed)
    {
        MarkKilled(node);
        CallOnKill(node);
    }
}

void TweenManager::Complete(TweenNode& node)
{
    if (node.killed || node.parent != nullptr || node.loops < 0 || node.complete)
    {
        return;
    }
    CallbackScope scope(*this);
    // Moves the clock to the end and takes a normal step, so OnUpdate, OnComplete and auto-kill
    // behave as in a frame. It works on a paused tween too.
    node.elapsed = node.fullDuration();
    Advance(node);
}

void TweenManager::Restart(TweenNode& node)
{
    if (node.killed || node.parent != nullptr)
    {
        return;
    }
    // The captured start value is kept, not read again. Called from the tween's own OnComplete,
    // this clears the complete flag before Advance tests it, so auto-kill leaves the tween alive.
    node.Rewind();
    node.paused = false;
}

// Counts tweens that run on their own: a sequence with one part on the target is killed whole and
// counts as 1.
int TweenManager::KillTarget(ObjectId target, bool complete)
{
    int killed = 0;
    BorrowedList<TweenId> running(m_SpareIds);
    // Kill can free nodes and so shrink m_Running; the loop walks a copy and looks each id up
    // again, as a callback may have killed later ones.
    running->assign(m_Running.begin(), m_Running.end());
    for (const TweenId id : *running)
    {
        if (TweenNode* node = Find(id); node != nullptr && Animates(*node, target))
        {
            Kill(*node, complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::Animates(const TweenNode& node, ObjectId target)
{
    if (node.hasTarget && SameObject(node.target, target))
    {
        return true;
    }
    return std::any_of(node.elements().begin(), node.elements().end(),
                       [target](const TweenNode::Element& element)
                       { return element.tween != nullptr && Animates(*element.tween, target); });
}

// OnKill callbacks still run, and tweens they create survive because the copy was taken first.
void TweenManager::KillAll()
{
    BorrowedList<TweenId> running(m_SpareIds);
    running->assign(m_Running.begin(), m_Running.end());
    for (const TweenId id : *running)
    {
        if (TweenNode* node = Find(id))
        {
            Kill(*node, false);
        }
    }
}

int TweenManager::activeCount() const
{
    return static_cast<int>(std::count_if(m_Running.begin(), m_Running.end(),
                                          [this](TweenId id) { return Find(id) != nullptr; }));
}

void TweenManager::AfterLateUpdate()
{
    CallbackScope scope(*this);
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made by this frame's callbacks start with the next frame.
    m_FrameOrder.assign(m_Running.begin(), m_Running.end());
    for (const TweenId id : m_FrameOrder)
    {
        TweenNode* node = Find(id);
        // A callback earlier in this frame may have nested this tween after the copy was taken,
        // hence the parent test.
        if (node == nullptr || node->parent != nullptr || node->paused || node->complete)
        {
            continue;
        }
        node->elapsed += node->realTime ? unscaled : scaled;
        Advance(*node);
    }
}

void TweenManager::Advance(TweenNode& node)
{
    // A tween dies with its target, silently: its callbacks may well reach into the destroyed object.
    if (!node.TargetsAlive())
    {
        MarkKilled(node);
        return;
    }
    node.GoTo(std::min(node.elapsed, node.fullDuration()));
    if (node.killed)
    {
        return;
    }
    // Callbacks during the step may have destroyed the target, so it is checked again before
    // OnKill can run.
    if (!node.TargetsAlive())
    {
        MarkKilled(node);
    }
    else if (node.complete && node.autoKill)
    {
        MarkKilled(node);
        CallOnKill(node);
    }
}

void TweenManager::FreeKilled()
{
    m_HasKilled = false;
    BorrowedList<TweenId> dead(m_SpareIds);
    // Collect the dead before the erase below, which drops them from this list. Nested nodes are
    // not in it; Free reaches them through their sequence.
    for (const TweenId id : m_Running)
    {
        const Slot& slot = m_Slots[id.index];
        if (slot.generation == id.generation && slot.node && slot.node->killed)
        {
            dead->push_back(id);
        }
    }
    std::erase_if(m_Running, [this](TweenId id) { return Find(id) == nullptr; });
    for (const TweenId id : *dead)
    {
        Free(*m_Slots[id.index].node);
    }
}

void TweenManager::Free(TweenNode& node)
{
    // Children go first, since the list naming them is destroyed with the node.
    for (const TweenNode::Element& element : node.elements())
    {
        if (element.tween != nullptr)
        {
            Free(*element.tween);
        }
    }
    // Copied out because the reset below destroys the node that holds it.
    const uint32_t index = node.id.index;
    m_Slots[index].node.reset();
    ++m_Slots[index].generation;
    m_Free.push_back(index);
}

// Drops the nodes without running callbacks. Slot 0 stays out of the free list, and emptied slots
// get a new generation so that handles from before the reset stay dead.
void TweenManager::OnEngineReset()
{
    m_Free.clear();
    for (uint32_t index = 1; index < m_Slots.size(); ++index)
    {
        if (m_Slots[index].node)
        {
            m_Slots[index].node.reset();
            ++m_Slots[index].generation;
        }
        m_Free.push_back(index);
    }
    m_Running.clear();
    m_HasKilled = false;
}

} // namespace engine
