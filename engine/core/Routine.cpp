/*
 * Keeps started coroutines in one shared list and resumes them at two moments, after update and at
 * end of frame. Launch runs a routine at once to its first wait and lists it if it is unfinished.
 * Awaiting something records a WaitKind in the awaiting routine's promise, and a sweep reads it
 * from the deepest routine of the chain to decide whether to resume. Parents own the child they
 * await, so destroying a root destroys its chain. A stop empties the entry's handle, and the next
 * sweep erases the entry.
 */
#include "engine/core/Routine.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace engine
{
namespace
{
// An entry with an empty handle has finished or been stopped; it stays in the list until ResumeAll
// erases it, so code that reads the list must test the handle.
struct Running
{
    uint64_t id;
    Routine::Handle handle;
    ObjectId host;
    bool hosted;
    // Frame in which the routine reached its first wait. Started in frame 10 with NextFrame, it is
    // passed over by the after-update sweep of frame 10 and resumed in frame 11; with
    // WaitForEndOfFrame it can still go on in frame 10.
    int startFrame;
};

struct SchedulerState
{
    std::vector<Running> routines;
    // Starts at 1, so the id 0 of a default RoutineHandle matches no entry.
    uint64_t nextId = 1;
    bool resuming = false;
    // The chain being resumed cannot be destroyed while its frame runs (a routine may deactivate or
    // destroy its own host, or stop itself): a stop marks it, and the chain goes once it suspends.
    Routine::Handle resumingRoot;
    bool resumingStopped = false;
    // Whose routine runs now, so an error inside it can name the object it was started on.
    ObjectId runningHost;
    bool runningHosted = false;
};

SchedulerState& State()
{
    // Room for the routines a busy stretch of a run has going, so starting one does not grow the list.
    static SchedulerState state = []
    {
        SchedulerState made;
        made.routines.reserve(256);
        return made;
    }();
    return state;
}

void DestroyChain(Routine::Handle handle)
{
    if (handle)
    {
        handle.destroy(); // the promise destroys its child chain
    }
}

// The entry is emptied first, so IsRunning answers false at once even when the frame has to live
// on until it suspends.
void Retire(Running& running)
{
    SchedulerState& state = State();
    Routine::Handle handle = std::exchange(running.handle, {});
    if (handle && handle == state.resumingRoot)
    {
        state.resumingStopped = true;
        return;
    }
    DestroyChain(handle);
}

// The deepest routine of a chain is the one whose wait decides.
Routine::Handle Deepest(Routine::Handle handle)
{
    while (handle.promise().child)
    {
        handle = handle.promise().child;
    }
    return handle;
}

// Apart from Child, a wait can end in just one of the two sweeps: EndOfFrame in the late one, the
// others after update. A GameTime wait until 12.5 ends in the first after-update sweep where the
// time is 12.5 or more.
bool WaitSatisfied(const Routine::promise_type& promise, bool endOfFrame)
{
    switch (promise.wait)
    {
    case WaitKind::EndOfFrame:
        return endOfFrame;
    case WaitKind::None:
    case WaitKind::NextFrame:
        return !endOfFrame;
    case WaitKind::GameTime:
        return !endOfFrame && Time::time() >= promise.until;
    case WaitKind::RealTime:
        return !endOfFrame && Time::realtimeSinceStartup() >= promise.until;
    case WaitKind::Predicate:
        // Calling an empty std::function throws, so it is tested first and counts as not yet true.
        return !endOfFrame && promise.predicate && promise.predicate();
    case WaitKind::Child:
        return false;
    }
    return false;
}

// Resumes the chain from its deepest routine; a finished child hands control back to its parent at once.
// Returns true when the whole chain has finished.
bool Advance(Routine::Handle root, bool endOfFrame)
{
    // One call resumes at most one waiting leaf; after that it just unwinds finished children. In
    // a chain A, B, C where C ends, pass 1 resumes C, pass 2 destroys C and resumes B, and if B
    // now waits, pass 3 returns false. So a WaitUntil that is already true still waits for a later
    // sweep.
    bool first = true;
    while (true)
    {
        Routine::Handle leaf = Deepest(root);
        if (leaf.done())
        {
            if (leaf == root)
            {
                // The finished root is left suspended at its end; destroying it is up to the
                // caller.
                return true;
            }
            Routine::Handle parent = root;
            // Promises hold no link upwards, so the parent is found by walking down from the root.
            while (parent.promise().child != leaf)
            {
                parent = parent.promise().child;
            }
            // Unlink before destroying: the parent's destructor would otherwise destroy the child
            // a second time, and Deepest would read a freed frame.
            parent.promise().child = {};
            leaf.destroy();
            parent.promise().wait = WaitKind::None;
            parent.resume();
            if (State().resumingStopped)
            {
                return false;
            }
            first = false;
            continue;
        }
        if (!first || !WaitSatisfied(leaf.promise(), endOfFrame))
        {
            return false;
        }
        leaf.promise().wait = WaitKind::None;
        leaf.resume();
        // A routine stopped from inside may have ended in the same stretch. Without this check the
        // next pass would resume its parent although the chain was stopped.
        if (State().resumingStopped)
        {
            return false;
        }
        first = false;
    }
}

// Looks at the game object's activity, not at whether the component itself is enabled.
bool HostAllows(const Running& running)
{
    if (!running.hosted)
    {
        return true;
    }
    auto* host = static_cast<Component*>(Object::Resolve(running.host));
    return host != nullptr && host->gameObject().activeInHierarchy();
}

void ResumeAll(bool endOfFrame)
{
    SchedulerState& state = State();
    state.resuming = true;
    // Routines started while resuming are appended and wait for their next moment.
    const size_t count = state.routines.size();
    // The second bound matters when a resumed routine calls Clear, which empties the list in the
    // middle of the sweep.
    for (size_t i = 0; i < count && i < state.routines.size(); ++i)
    {
        // Use this reference only before Advance: a resumed routine may start others, and a
        // growing vector moves its entries. Afterwards the code goes by index and by the copied
        // handle.
        Running& running = state.routines[i];
        if (!running.handle)
        {
            continue;
        }
        if (!HostAllows(running))
        {
            // This ends the routine for good; reactivating the host later does not bring it back.
            DestroyChain(std::exchange(running.handle, {}));
            continue;
        }
        // A routine started during this frame waits at least until the next one, except for end of frame.
        if (!endOfFrame && running.startFrame == Time::frameCount())
        {
            continue;
        }
        Routine::Handle handle = running.handle;
        state.resumingRoot = handle;
        state.resumingStopped = false;
        state.runningHost = running.host;
        state.runningHosted = running.hosted;
        const bool finished = Advance(handle, endOfFrame);
        state.resumingRoot = {};
        if (std::exchange(state.resumingStopped, false))
        {
            // Retire has already emptied the entry, so the local copy is what is left to destroy
            // the chain with.
            DestroyChain(handle);
        }
        else if (finished)
        {
            // The routine may have been stopped from inside; only destroy what is still ours.
            if (state.routines[i].handle == handle)
            {
                DestroyChain(std::exchange(state.routines[i].handle, {}));
            }
        }
    }
    state.resuming = false;
    // Erasing waits until the loop is over, since removing entries earlier would shift the ones
    // still to come under the index.
    std::erase_if(state.routines, [](const Running& running) { return !running.handle; });
}

// An empty routine yields a default handle. One that finishes in its first stretch is not listed,
// so its handle reads as not running from the start.
RoutineHandle Launch(Routine routine, ObjectId host, bool hosted)
{
    Routine::Handle handle = routine.Release();
    if (!handle)
    {
        return {};
    }
    SchedulerState& state = State();
    const uint64_t id = state.nextId++;
    // Runs at once up to its first wait, like a direct call.
    const ObjectId outerHost = std::exchange(state.runningHost, host);
    // Saved and put back because a running routine may start another; an error after that must
    // name the outer routine's host again.
    const bool outerHosted = std::exchange(state.runningHosted, hosted);
    handle.resume();
    state.runningHost = outerHost;
    state.runningHosted = outerHosted;
    Routine::Handle leaf = Deepest(handle);
    while (leaf != handle && leaf.done())
    {
        Advance(handle, false);
        leaf = Deepest(handle);
    }
    if (handle.done())
    {
        handle.destroy();
        return RoutineHandle(id);
    }
    state.routines.push_back(Running{id, handle, host, hosted, Time::frameCount()});
    return RoutineHandle(id);
}
} // namespace

namespace
{
// "started on 'Car'", or where a routine without a host comes from.
std::string RunningRoutineOwner()
{
    const SchedulerState& state = State();
    if (!state.runningHosted)
    {
        return "started without a host";
    }
    const auto* host = static_cast<Component*>(Object::Resolve(state.runningHost));
    return host != nullptr ? "started on '" + host->gameObject().name() + "'" : "whose host is gone";
}

// The bare throw rethrows the exception being handled, so call this only while one is; without one
// the program terminates.
std::string CurrentExceptionText()
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "an exception that is not a std::exception";
    }
}
} // namespace

// Returning normally lets the coroutine go on to its final suspend. The exception therefore does
// not reach the scheduler, and a parent awaiting this routine continues as if it had finished.
void Routine::promise_type::unhandled_exception()
{
    Log::Error("A routine " + RunningRoutineOwner() + " ended with an exception: " + CurrentExceptionText());
    wait = WaitKind::None;
}

// Each destroyed child runs this in turn, which takes the chain down to its deepest routine. Code
// that destroys a child itself must clear the link first, as Advance does.
Routine::promise_type::~promise_type()
{
    if (child)
    {
        child.destroy();
    }
}

void* Routine::promise_type::operator new(std::size_t size)
{
    return BlockPool::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    BlockPool::Give(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // Without the self check, the frame would be destroyed and its dead handle stored again.
    if (this != &other)
    {
        DestroyChain(m_Handle);
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

// Frees a routine that was neither started nor awaited; Release, a move and await_suspend leave
// the handle empty.
Routine::~Routine()
{
    DestroyChain(m_Handle);
}

// Runs the child at once to its first wait. If it finishes there, returning false lets the parent
// go on without suspending; otherwise the parent's promise takes ownership of the child.
bool Routine::await_suspend(Handle parent)
{
    Handle child = std::exchange(m_Handle, {});
    child.resume();
    if (child.done())
    {
        child.destroy();
        return false;
    }
    parent.promise().child = child;
    parent.promise().wait = WaitKind::Child;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const
{
    handle.promise().wait = WaitKind::GameTime;
    // Counted from the moment of the await: 2.5 seconds at time 10 gives 12.5. If the sweep comes
    // at 12.6, a following equal wait runs until 15.1, so lateness adds up over a loop.
    handle.promise().until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const
{
    handle.promise().wait = WaitKind::RealTime;
    handle.promise().until = Time::realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Handle handle) const
{
    handle.promise().wait = WaitKind::NextFrame;
}

// Awaited during the end-of-frame sweep, this waits for the next such sweep, because Advance does
// not resume a leaf twice.
void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const
{
    handle.promise().wait = WaitKind::EndOfFrame;
}

void WaitUntil::await_suspend(Routine::Handle handle) const
{
    handle.promise().wait = WaitKind::Predicate;
    // The copy stays in the promise after the wait ends, until another WaitUntil replaces it or
    // the frame is destroyed, and its captures live as long.
    handle.promise().predicate = predicate;
}

bool RoutineHandle::IsRunning() const
{
    return RoutineScheduler::IsRunning(m_Id);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine)
{
    if (!host.gameObject().activeInHierarchy())
    {
        Log::Error("Coroutine couldn't be started because the game object '" + host.name() +
                   "' is inactive!");
        // The routine was taken by value, so leaving here destroys its frame without a line of its
        // body having run.
        return {};
    }
    return Launch(std::move(routine), host.Id(), true);
}

RoutineHandle RoutineScheduler::StartDetached(Routine routine)
{
    return Launch(std::move(routine), ObjectId{}, false);
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    for (Running& running : State().routines)
    {
        if (running.id == handle.id() && running.handle)
        {
            Retire(running);
        }
    }
}

void RoutineScheduler::StopAll(const Component& host)
{
    const ObjectId id = host.Id();
    for (Running& running : State().routines)
    {
        if (running.hosted && running.host.index == id.index && running.host.generation == id.generation &&
            running.handle)
        {
            Retire(running);
        }
    }
}

bool RoutineScheduler::IsRunning(uint64_t id)
{
    return std::any_of(State().routines.begin(), State().routines.end(),
                       [id](const Running& running) { return running.id == id && running.handle; });
}

// Counts handles, not entries, since emptied entries linger until the next sweep.
int RoutineScheduler::RunningCount()
{
    return static_cast<int>(std::count_if(State().routines.begin(), State().routines.end(),
                                          [](const Running& running)
                                          { return static_cast<bool>(running.handle); }));
}

void RoutineScheduler::ResumeAfterUpdate()
{
    ResumeAll(false);
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeAll(true);
}

void RoutineScheduler::Clear()
{
    for (Running& running : State().routines)
    {
        // Retire rather than a plain destroy, because the caller may be inside one of these
        // routines; that chain is then destroyed by ResumeAll once it suspends.
        Retire(running);
    }
    State().routines.clear();
}

} // namespace engine
