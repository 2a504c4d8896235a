#pragma once
// Stepwise routines as C++20 coroutines. A function returning Routine may co_await:
//   WaitForSeconds(s)          game time (stands still at time scale 0)
//   WaitForSecondsRealtime(s)  real time
//   NextFrame()                the next frame, after Update
//   WaitUntil(predicate)       the first frame, after Update, where the predicate holds
//   WaitForEndOfFrame()        this frame, after rendering
//   another Routine            runs it in place and goes on when it has finished
// A routine hosted by a component stops when that component's object is deactivated or destroyed.
#include "engine/core/Object.h"

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace engine
{

class Component;

enum class WaitKind
{
    None,
    NextFrame,
    GameTime,
    RealTime,
    Predicate,
    EndOfFrame,
    Child,
};

class Routine
{
public:
    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
        // Frames come from a pool that keeps what finished routines gave back, so a routine started on a
        // pick-up takes nothing from the heap once a frame of its size has been made.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !m_Handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_Handle;
};

// The awaitables have constructors so that WaitForSeconds(1) builds with compilers that lack parenthesised
// aggregate initialisation (clang 14, which the fuzz build uses).
struct WaitForSeconds
{
    explicit WaitForSeconds(float wait) : seconds(wait) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime
{
    explicit WaitForSecondsRealtime(float wait) : seconds(wait) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntil
{
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Identifies a started routine; reads as not running once it finished or was stopped.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : m_Id(id) {}
    bool IsRunning() const;
    uint64_t id() const { return m_Id; }
    explicit operator bool() const { return IsRunning(); }

private:
    uint64_t m_Id = 0;
};

// Owns every running routine and resumes them at their moments of the frame.
class RoutineScheduler
{
public:
    static RoutineHandle Start(Component& host, Routine routine);
    // A routine with no host runs until it finishes or is stopped.
    static RoutineHandle StartDetached(Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Component& host);
    static bool IsRunning(uint64_t id);
    static int RunningCount();

    // Called by the engine loop.
    static void ResumeAfterUpdate();
    static void ResumeEndOfFrame();
    static void Clear();
};

} // namespace engine
