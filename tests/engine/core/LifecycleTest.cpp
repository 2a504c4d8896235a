/*
 * Checks which component calls the engine makes, and in what order, as objects are created,
 * enabled, moved, copied and destroyed. Recorders append strings such as "car.Awake" to one list
 * owned by the fixture; a test changes the scene, advances frames with Step and compares the list
 * with the sequence it expects. Awake, OnEnable and OnDisable can arrive inside the changing call
 * itself, while Start and the update phases need a frame. Where a test clears the list or steps
 * therefore decides what it sees.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "tests/engine/core/CoreTestComponents.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

using namespace engine;
using core_tests::CallList;
using core_tests::CallRecorder;
using core_tests::UpdateHook;

namespace
{

// Waits before it counts, so starting it adds nothing and each later frame adds one: after Step(2)
// the counter is 2. The loop has no end of its own, so it has to be stopped from outside, and the
// counter must outlive it.
Routine CountFrames(int* frames)
{
    while (true)
    {
        co_await NextFrame();
        ++*frames;
    }
}

class LifecycleTest : public testing_support::EngineTest
{
protected:
    // No fixed steps unless a test asks for them, so the lists show the per-frame calls only.
    void SetUp() override
    {
        // The base set-up goes first so that nothing it sets can replace the long fixed step
        // below.
        EngineTest::SetUp();
        Time::SetFixedDeltaTime(1000.0f);
    }

    // The calls of one more frame whose names end in one of `endings`.
    CallList NextFrameCalls(std::initializer_list<std::string_view> endings)
    {
        // Anything recorded between frames, such as an OnEnable from SetEnabled, is lost here. The
        // helper also runs a real frame, so two calls in a row describe two different frames.
        calls.clear();
        Step(1);
        CallList kept;
        // Capturing the initializer_list copies no strings. Its array belongs to the caller's full
        // expression, which lasts until this method has returned.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(kept),
                     [endings](const std::string& call)
                     {
                         // The match is on the tail of the name: ".Update" takes "first.Update"
                         // but not "first.LateUpdate", while plain "Update" takes both.
                         return std::any_of(endings.begin(), endings.end(),
                                            [&call](std::string_view ending)
                                            { return call.ends_with(ending); });
                     });
        return kept;
    }

    // Used both as the fixed step and as the frame length, so that one frame holds one
    // FixedUpdate.
    static constexpr float k_OneFixedStep = 0.02f;
    CallList calls;
};

TEST_F(LifecycleTest, FullLifeOfAComponentInOrder)
{
    // Replaces the 1000 seconds from SetUp, under which no FixedUpdate would show in the list.
    Time::SetFixedDeltaTime(k_OneFixedStep);
    GameObject* object = GameObject::Create("car");
    object->AddComponent<CallRecorder>(&calls, "car");
    EXPECT_EQ(calls, (CallList{"car.Awake", "car.OnEnable"}));

    Step(1, k_OneFixedStep);
    EXPECT_EQ(calls, (CallList{"car.Awake", "car.OnEnable", "car.Start", "car.FixedUpdate", "car.Update",
                               "car.LateUpdate"}));

    calls.clear();
    Destroy(object);
    EXPECT_TRUE(calls.empty()) << "Destroy waits for the end of the frame";
    // The frame in which a pending destroy is carried out gives the object no FixedUpdate, Update
    // or LateUpdate, just the two tear-down calls.
    Step(1, k_OneFixedStep);
    EXPECT_EQ(calls, (CallList{"car.OnDisable", "car.OnDestroy"}));
}

TEST_F(LifecycleTest, StartRunsOnceAndOnlyBeforeTheFirstUpdate)
{
    GameObject* object = GameObject::Create("car");
    object->AddComponent<CallRecorder>(&calls, "car");
    Step(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "car.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "car.Update"), 3);
    // find gives the first match, so this compares Start with the first of the three updates. A
    // missing Start would give end() and fail the comparison.
    const auto start = std::find(calls.begin(), calls.end(), "car.Start");
    const auto update = std::find(calls.begin(), calls.end(), "car.Update");
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated)
{
    GameObject* object = GameObject::Create("car");
    // Deactivated before the component is added; otherwise AddComponent would record Awake at
    // once, while the recorder is still enabled.
    object->SetActive(false);
    auto* recorder = object->AddComponent<CallRecorder>(&calls, "car");
    recorder->SetEnabled(false);
    EXPECT_TRUE(calls.empty()) << "an inactive object wakes nothing";

    // Activation wakes even a disabled component. OnEnable, Start and the frame calls wait for
    // SetEnabled(true), and Awake does not come a second time then.
    object->SetActive(true);
    Step(2);
    EXPECT_EQ(calls, (CallList{"car.Awake"}));

    recorder->SetEnabled(true);
    Step(1);
    EXPECT_EQ(calls, (CallList{"car.Awake", "car.OnEnable", "car.Start", "car.Update", "car.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateIsStartedBeforeAnyFrameCall)
{
    GameObject* host = GameObject::Create("host");
    host->AddComponent<UpdateHook>([this, host] { host->AddComponent<CallRecorder>(&calls, "late"); });
    Step(2);
    // Guards the three indexed reads below. The list may hold more, since the second frame adds
    // further calls; just the beginning is fixed here.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "late.Awake");
    EXPECT_EQ(calls[1], "late.OnEnable");
    EXPECT_EQ(calls[2], "late.Start");
}

TEST_F(LifecycleTest, PhasesRunParentsBeforeChildren)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    // The child gets its recorder first, so the expected order can come from the hierarchy but not
    // from the order in which components were added.
    child->AddComponent<CallRecorder>(&calls, "child");
    parent->AddComponent<CallRecorder>(&calls, "parent");
    // Uses up the Start calls, which leaves a plain frame to compare. Each phase covers the whole
    // hierarchy before the next phase begins.
    Step(1);
    calls.clear();
    Step(1);
    EXPECT_EQ(calls, (CallList{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"}));
}

// The loop leaves a component out of a phase it does not override; one that has the phase keeps it, in
// hierarchy order, among others that are idle there, and so does its copy.
class LateOnly : public Component
{
public:
    explicit LateOnly(CallList* calls) : m_Calls(calls) {}

protected:
    void LateUpdate() override { m_Calls->push_back(name() + ".LateUpdate"); }

private:
    // Not owned. A copy made by Instantiate writes into the same list, which is how its calls
    // reach the test's expectation.
    CallList* m_Calls;
};

TEST_F(LifecycleTest, EachPhaseCallsTheComponentsThatHaveIt)
{
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<LateOnly>(&calls);
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<CallRecorder>(&calls, "child");
    // The original child has had its Start before the copy is made, so the one "child.Start"
    // expected below belongs to the copy.
    Step(2);
    calls.clear();
    Instantiate(*parent);
    Step(1);
    // Copies keep the names, so original and copy look alike in the list. Update shows two
    // children and no parent, because LateOnly has no Update; in LateUpdate each parent is
    // followed by its own child before the other root has its turn.
    EXPECT_EQ(calls,
              (CallList{"child.Awake", "child.OnEnable", "child.Start", "child.Update", "child.Update",
                        "parent.LateUpdate", "child.LateUpdate", "parent.LateUpdate", "child.LateUpdate"}));
}

// Steady frames reuse the list of what runs; each change between frames must still show in the next one.
TEST_F(LifecycleTest, TheNextFrameFollowsChangesMadeBetweenFrames)
{
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    auto* firstRecorder = first->AddComponent<CallRecorder>(&calls, "first");
    second->AddComponent<CallRecorder>(&calls, "second");
    Step(2);
    const auto updates = [this] { return NextFrameCalls({".Update"}); };
    EXPECT_EQ(updates(), (CallList{"first.Update", "second.Update"}));

    second->transform().SetSiblingIndex(0);
    EXPECT_EQ(updates(), (CallList{"second.Update", "first.Update"})) << "moved among its siblings";

    firstRecorder->SetEnabled(false);
    EXPECT_EQ(updates(), (CallList{"second.Update"}));
    firstRecorder->SetEnabled(true);
    EXPECT_EQ(updates(), (CallList{"second.Update", "first.Update"})) << "enabled again";

    // The order stays as it was, because second already stood ahead of first. The check is that
    // first is neither dropped nor called twice after moving from a root to a child.
    first->transform().SetParent(&second->transform());
    EXPECT_EQ(updates(), (CallList{"second.Update", "first.Update"})) << "a child after its parent";
    // Both moves happen before the next frame, so that frame has to follow the final hierarchy, in
    // which the two have changed places.
    first->transform().SetParent(nullptr);
    second->transform().SetParent(&first->transform());
    EXPECT_EQ(updates(), (CallList{"first.Update", "second.Update"})) << "a parent before its child";
}

// A change walks again only the root it happened under; the other roots keep their lists, and a component
// left out of one (disabled, or found idle) comes back when enabled again.
TEST_F(LifecycleTest, AChangeUnderOneRootKeepsTheOtherRootsInOrder)
{
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* third = GameObject::Create("third");
    auto* firstRecorder = first->AddComponent<CallRecorder>(&calls, "first");
    second->AddComponent<LateOnly>(&calls);
    third->AddComponent<CallRecorder>(&calls, "third");
    Step(2);
    const auto updates = [this] { return NextFrameCalls({"Update", "Start"}); };
    firstRecorder->SetEnabled(false);
    // The root second has no Update and so appears in the late phase alone, still ahead of third.
    EXPECT_EQ(updates(), (CallList{"third.Update", "second.LateUpdate", "third.LateUpdate"}));

    GameObject* added = GameObject::Create("added", &second->transform());
    added->AddComponent<CallRecorder>(&calls, "added");
    EXPECT_EQ(updates(), (CallList{"added.Start", "added.Update", "third.Update", "second.LateUpdate",
                                   "added.LateUpdate", "third.LateUpdate"}))
        << "the new child runs between the roots before and after it";

    // Two roots change before the same frame. The component third2 runs after the older one on its
    // object, and first, enabled again, gets no second Start.
    third->AddComponent<CallRecorder>(&calls, "third2");
    firstRecorder->SetEnabled(true);
    EXPECT_EQ(updates(), (CallList{"third2.Start", "first.Update", "added.Update", "third.Update",
                                   "third2.Update", "first.LateUpdate", "second.LateUpdate",
                                   "added.LateUpdate", "third.LateUpdate", "third2.LateUpdate"}))
        << "enabled again in its root's place";

    // The destroy is still pending when the frame begins, yet neither second nor its child gets a
    // frame call. The child's OnDisable and OnDestroy do not match the endings asked for.
    Destroy(second);
    EXPECT_EQ(updates(), (CallList{"first.Update", "third.Update", "third2.Update", "first.LateUpdate",
                                   "third.LateUpdate", "third2.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* recorder = child->AddComponent<CallRecorder>(&calls, "child");
    int frames = 0;
    RoutineHandle routine = recorder->StartCoroutine(CountFrames(&frames));
    Step(2);
    ASSERT_EQ(frames, 2);
    calls.clear();

    // Disabling reaches the child inside this call: OnDisable is recorded and the routine has
    // stopped before any frame runs. The child's own flag stays true, so reactivating the parent
    // is enough to bring it back.
    parent->SetActive(false);
    EXPECT_EQ(calls, (CallList{"child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(routine.IsRunning());
    Step(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(calls, (CallList{"child.OnDisable"})) << "no frame calls while inactive";

    calls.clear();
    parent->SetActive(true);
    Step(1);
    EXPECT_EQ(calls, (CallList{"child.OnEnable", "child.Update", "child.LateUpdate"}))
        << "no second Awake or Start";
    EXPECT_EQ(frames, 2) << "a stopped routine stays stopped";
}

TEST_F(LifecycleTest, ObjectsOfATemplateGetNoCalls)
{
    auto prefab = GameObject::CreateTemplate("prefab");
    // Outside a template, AddComponent on an active object would record Awake and OnEnable at
    // once; here even those stay away.
    prefab->AddComponent<CallRecorder>(&calls, "prefab");
    Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(prefab->TakesPart());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables)
{
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("object");
    object->AddComponent<CallRecorder>(&calls, "object");
    calls.clear();
    // SetParent itself makes the calls; no frame runs in this test. Moving the object back to the
    // root enables it without another Awake.
    object->transform().SetParent(&hidden->transform());
    EXPECT_EQ(calls, (CallList{"object.OnDisable"}));
    object->transform().SetParent(nullptr);
    EXPECT_EQ(calls, (CallList{"object.OnDisable", "object.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateGetsNoFurtherCallsThatFrame)
{
    GameObject* victim = GameObject::Create("victim");
    GameObject* killer = GameObject::Create("killer");
    // The killer comes first in the scene, so the victim would be updated after it.
    killer->transform().SetAsFirstSibling();
    victim->AddComponent<CallRecorder>(&calls, "victim");
    killer->AddComponent<UpdateHook>([victim] { Destroy(victim); });
    // Start for both objects comes before the first Update, so the victim still gets its Start.
    // Its Update and LateUpdate are skipped, and the tear-down follows at the end of the same
    // frame.
    Step(1);
    EXPECT_EQ(calls, (CallList{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.OnDisable",
                               "victim.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedChildrenAreTornDownAfterTheirParent)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->AddComponent<CallRecorder>(&calls, "parent");
    child->AddComponent<CallRecorder>(&calls, "child");
    calls.clear();
    // The parent has had both of its calls before the child gets its first one; the two phases are
    // not interleaved across the hierarchy.
    DestroyImmediate(parent);
    EXPECT_EQ(calls,
              (CallList{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesEveryComponent)
{
    struct PauseProbe : Component
    {
        // Has to be set before a pause is sent, since the override does not test for null.
        std::vector<bool>* seen = nullptr;
        void OnApplicationPause(bool paused) override { seen->push_back(paused); }
    };
    std::vector<bool> seen;
    GameObject* object = GameObject::Create("object");
    object->AddComponent<PauseProbe>()->seen = &seen;
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<PauseProbe>()->seen = &seen;
    DontDestroyOnLoad(*kept);
    // No frame has run yet, so the message does not depend on Start. Both probes hear it before
    // the next one is sent, hence two true values and then two false ones, the object kept across
    // scene loads included.
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

} // namespace
