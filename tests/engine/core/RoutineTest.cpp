/*
 * Checks when coroutines resume within a frame and what makes them stop. Each routine below leaves
 * its mark in a counter or a trace that the test owns; the test starts it on a component or
 * detached, steps frames and compares the marks. A routine runs at once up to its first wait and
 * then goes on inside Step. It ends by finishing, by being stopped, by throwing, or with the
 * object that hosts it.
 */
#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace
{

using Trace = std::vector<std::string>;

// Hosts routines and writes its Update and LateUpdate into the trace, so routine steps can be placed
// within the frame.
class Host : public Component
{
public:
    // Null means that nothing is recorded, so tests that do not care about the order can leave it
    // unset.
    Trace* trace = nullptr;

protected:
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }

private:
    void Write(const char* what)
    {
        if (trace != nullptr)
        {
            trace->push_back(what);
        }
    }
};

Routine WaitGameTime(float seconds, int* done)
{
    co_await WaitForSeconds{seconds};
    ++*done;
}

Routine WaitRealTime(float seconds, int* done)
{
    co_await WaitForSecondsRealtime{seconds};
    ++*done;
}

// Counts before it waits, so starting it already gives 1 and Step(3) brings it to 4. It does not
// end by itself.
Routine CountFrames(int* frames)
{
    while (true)
    {
        ++*frames;
        co_await NextFrame();
    }
}

// Holds a pointer to the flag, so the flag must outlive the routine; the predicate reads its
// current value each time it is asked.
Routine WaitForFlag(const bool* flag, int* done)
{
    co_await WaitUntil{[flag] { return *flag; }};
    ++*done;
}

// Waits on a record it shares, its predicate reading the routine's own copy (as the ad routines do).
Routine WaitForShared(std::shared_ptr<bool> shared, int* done)
{
    // Capturing by reference works because the parameter lives in the coroutine's frame, which
    // stays in place while the routine is suspended.
    co_await WaitUntil([&shared] { return *shared; });
    ++*done;
}

Routine TraceEndOfFrame(Trace* trace)
{
    co_await WaitForEndOfFrame();
    trace->push_back("EndOfFrame");
    co_await NextFrame();
    trace->push_back("NextFrame");
}

Routine Child(Trace* trace)
{
    trace->push_back("child begins");
    co_await NextFrame();
    co_await NextFrame();
    trace->push_back("child ends");
}

Routine Parent(Trace* trace)
{
    trace->push_back("parent begins");
    // Starts the child on the spot and suspends the parent until the child has ended. The parent
    // then goes on in that same frame, without an extra wait.
    co_await Child(trace);
    trace->push_back("parent goes on");
    co_await NextFrame();
    trace->push_back("parent ends");
}

Routine Instant(Trace* trace)
{
    trace->push_back("instant");
    // Nothing here waits, so this statement is what makes the function a coroutine.
    co_return;
}

Routine ParentOfInstant(Trace* trace)
{
    co_await Instant(trace);
    trace->push_back("after instant");
    co_await NextFrame();
    trace->push_back("next frame");
}

// Deactivates its own host mid-step: the step finishes, and the routine never resumes.
Routine HideOwnObject(GameObject* object, Trace* trace)
{
    co_await NextFrame();
    object->SetActive(false);
    trace->push_back("after hiding");
    co_await NextFrame();
    trace->push_back("resumed while hidden");
}

Routine DestroyOwnObject(GameObject* object, Trace* trace)
{
    co_await NextFrame();
    // The routine's host is gone after this line, but the step is still running, so its frame must
    // stay valid until the next wait. From here on it uses nothing but the trace, which belongs to
    // the test.
    DestroyImmediate(object);
    trace->push_back("after destroying");
    co_await NextFrame();
    trace->push_back("resumed after destruction");
}

// Takes a pointer to the handle because the handle exists only once StartCoroutine has returned.
// The first wait gives the caller time to store it before it is read.
Routine StopSelf(Component* host, RoutineHandle* self, Trace* trace)
{
    co_await NextFrame();
    host->StopCoroutine(*self);
    trace->push_back("after stopping");
    co_await NextFrame();
    trace->push_back("resumed after stopping");
}

class RoutineTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        object = GameObject::Create("host");
        host = object->AddComponent<Host>();
    }

    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsCountsGameTimeAndStandsStillAtScaleZero)
{
    int done = 0;
    host->StartCoroutine(WaitGameTime(0.12f, &done));
    // Two frames make 0.10 s, short of 0.12; the third, at the normal scale again, reaches 0.15.
    // The twenty frames at scale zero add nothing.
    Step(2, 0.05f);
    EXPECT_EQ(done, 0);
    Time::SetTimeScale(0.0f);
    Step(20, 0.05f);
    EXPECT_EQ(done, 0) << "a second of real time at scale 0";
    Time::SetTimeScale(1.0f);
    Step(1, 0.05f);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale)
{
    int done = 0;
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(WaitRealTime(0.12f, &done));
    Step(2, 0.05f);
    EXPECT_EQ(done, 0);
    // The third frame brings real time to 0.15 s, past the 0.12 asked for, although game time has
    // not moved.
    Step(1, 0.05f);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame)
{
    int frames = 0;
    RoutineHandle handle = host->StartCoroutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1) << "a routine runs at once up to its first wait";
    EXPECT_TRUE(handle.IsRunning());
    Step(3);
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameThePredicateHolds)
{
    bool flag = false;
    int done = 0;
    host->StartCoroutine(WaitForFlag(&flag, &done));
    Step(5);
    EXPECT_EQ(done, 0);
    flag = true;
    Step(1);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, ARoutineWaitingOnASharedRecordReleasesItOnceWhenItEnds)
{
    auto shared = std::make_shared<bool>(false);
    int done = 0;
    host->StartCoroutine(WaitForShared(shared, &done));
    Step(2);
    // One count is the test's own pointer, the other the parameter kept in the coroutine's frame.
    EXPECT_EQ(shared.use_count(), 2) << "the routine holds one copy while it waits";
    *shared = true;
    Step(2);
    EXPECT_EQ(done, 1);
    // Ending the routine frees its copy exactly once: a leak would leave 2 here.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateAndNextFrameAfterUpdate)
{
    Trace trace;
    host->trace = &trace;
    // Runs one frame before the trace is cleared, so the host is already started when the routine
    // begins.
    Step(1);
    trace.clear();
    host->StartCoroutine(TraceEndOfFrame(&trace));
    Step(2);
    // The first frame ends with the EndOfFrame mark. In the second the routine resumes between
    // Update and LateUpdate.
    EXPECT_EQ(trace, (Trace{"Update", "LateUpdate", "EndOfFrame", "Update", "NextFrame", "LateUpdate"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInPlaceAndHandsBackWhenItEnds)
{
    Trace trace;
    RoutineHandle handle = host->StartCoroutine(Parent(&trace));
    EXPECT_EQ(trace, (Trace{"parent begins", "child begins"}));
    Step(1);
    // The child has passed its first wait and is now in its second, so there is nothing new in the
    // trace.
    EXPECT_EQ(trace.size(), 2u);
    Step(1);
    EXPECT_EQ(trace, (Trace{"parent begins", "child begins", "child ends", "parent goes on"}))
        << "the parent goes on in the frame its child ended";
    Step(1);
    EXPECT_EQ(trace.back(), "parent ends");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotWait)
{
    Trace trace;
    host->StartCoroutine(ParentOfInstant(&trace));
    // Both lines are there before any frame has run, so awaiting a routine that is already
    // finished costs no frame.
    EXPECT_EQ(trace, (Trace{"instant", "after instant"}));
    Step(1);
    EXPECT_EQ(trace.back(), "next frame");
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed)
{
    struct Case
    {
        const char* what;
        void (*end)(GameObject&);
        // The counter is 1 after the start and 2 after the one step before the end. A routine
        // stopped at once stays at 2; with a deferred Destroy it resumes once more and reaches 3,
        // even though three more frames follow.
        int expectedFrames;
    };
    // A deferred Destroy leaves the object, and its routines, in place until the end of that frame.
    const Case cases[] = {
        {"deactivated", [](GameObject& target) { target.SetActive(false); }, 2},
        {"parent deactivated", [](GameObject& target) { target.parentObject()->SetActive(false); }, 2},
        {"destroyed", [](GameObject& target) { Destroy(&target); }, 3},
        {"destroyed at once", [](GameObject& target) { DestroyImmediate(&target); }, 2},
        {"parent destroyed at once", [](GameObject& target) { DestroyImmediate(target.parentObject()); }, 2},
    };
    for (const Case& test : cases)
    {
        GameObject* parent = GameObject::Create("parent");
        GameObject* target = GameObject::Create("target", &parent->transform());
        auto* routineHost = target->AddComponent<Host>();
        int frames = 0;
        RoutineHandle handle = routineHost->StartCoroutine(CountFrames(&frames));
        Step(1);
        test.end(*target);
        Step(3);
        EXPECT_EQ(frames, test.expectedFrames) << test.what;
        EXPECT_FALSE(handle.IsRunning()) << test.what;
    }
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines)
{
    int frames = 0;
    host->StartCoroutine(CountFrames(&frames));
    // Routines depend on the object being active, not on the component being enabled: 1 from the
    // start plus two frames makes 3.
    host->SetEnabled(false);
    Step(2);
    EXPECT_EQ(frames, 3);
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutines)
{
    int first = 0;
    int second = 0;
    RoutineHandle one = host->StartCoroutine(CountFrames(&first));
    RoutineHandle two = host->StartCoroutine(CountFrames(&second));
    Step(1);
    host->StopCoroutine(one);
    Step(1);
    // Stopped after its first frame, this one stays at 2, while the other goes on to 3 on the same
    // host.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_TRUE(two.IsRunning());
    host->StopAllCoroutines();
    Step(1);
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(two);
}

TEST_F(RoutineTest, RoutineThatDeactivatesOrDestroysItsHostFinishesItsStepAndStops)
{
    Trace trace;
    host->StartCoroutine(HideOwnObject(object, &trace));
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Host>()->StartCoroutine(DestroyOwnObject(doomed, &trace));
    GameObject* quitter = GameObject::Create("quitter");
    auto* quitterHost = quitter->AddComponent<Host>();
    RoutineHandle self;
    // The handle is stored before the first Step, so the routine reads a filled one when it
    // resumes.
    self = quitterHost->StartCoroutine(StopSelf(quitterHost, &self, &trace));
    Step(3);
    // Three frames leave room for a wrong resume, which would add one of the "resumed" lines. The
    // order is that in which the routines were started.
    EXPECT_EQ(trace, (Trace{"after hiding", "after destroying", "after stopping"}));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsLoggedAndRunsNothing)
{
    LogCapture log;
    object->SetActive(false);
    int frames = 0;
    RoutineHandle handle = host->StartCoroutine(CountFrames(&frames));
    EXPECT_FALSE(handle.IsRunning());
    // Not even the part before the first wait has run, so calling the coroutine function merely
    // creates it; StartCoroutine is what sets it going.
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'host' is inactive"));
}

TEST_F(RoutineTest, DetachedRoutineOutlivesEveryObject)
{
    int frames = 0;
    RoutineHandle handle = RoutineScheduler::StartDetached(CountFrames(&frames));
    DestroyImmediate(object);
    Step(2);
    // 1 from the start and 2 from the frames, although the test's host object is already gone.
    EXPECT_EQ(frames, 3);
    // No object's end will stop a detached routine, and this one loops forever, so it is stopped
    // by its handle.
    RoutineScheduler::Stop(handle);
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace

// Throws after a wait, so the exception arises inside Step and not in the call that starts the
// routine. The frame keeps just the pointer, so the text must last until then, as a literal does.
Routine ThrowAfterAFrame(const char* message)
{
    co_await NextFrame();
    throw std::runtime_error(message);
}

TEST_F(RoutineTest, AnExceptionIsLoggedWithTheObjectTheRoutineWasStartedOnAndItsMessage)
{
    LogCapture log;
    object->SetName("Thrower");
    host->StartCoroutine(ThrowAfterAFrame("the wheel came off"));
    RoutineScheduler::StartDetached(ThrowAfterAFrame("no one to blame"));
    // Both routines throw in the first of these frames. Neither exception leaves Step, and the
    // first does not keep the second from being resumed and logged.
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "A routine started on 'Thrower' ended with an exception: the wheel came off"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "A routine started without a host ended with an exception: no one to blame"));
}
