/*
 * Tests what Instantiate does with a small tree of objects: which references are redirected, which
 * settings are kept, where the copy is placed and when it gets its lifecycle calls. The fixture
 * builds a template car with body and wheel nested in it, and an object outside. Tests wire these
 * together or add components before copying, then compare the copy with the template, whose own
 * objects and references have to stay as they were.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"
#include "tests/engine/core/CoreTestComponents.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using core_tests::CallList;
using core_tests::CallRecorder;

namespace
{

// Holds every kind of reference a template's component may carry.
class Wiring : public Component
{
public:
    Ref<GameObject> object;
    Ref<Transform> transformRef;
    Ref<Wiring> peer;
    // References inside a container have to be redirected just like single ones.
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

class NotCopyable : public Component
{
public:
    // Declaring the copy constructor, even as deleted, removes the implicit default one, which
    // AddComponent needs here.
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

class InstantiateTest : public testing_support::EngineTest
{
protected:
    // car -> body -> wheel, plus an object outside the template.
    void SetUp() override
    {
        EngineTest::SetUp();
        prefab = GameObject::CreateTemplate("car");
        body = GameObject::Create("body", &prefab->transform());
        wheel = GameObject::Create("wheel", &body->transform());
        outside = GameObject::Create("outside");
        root = prefab->AddComponent<Wiring>();
        wheelWiring = wheel->AddComponent<Wiring>();
    }

    // Owned by the fixture because a template is held by its creator; the raw pointers below don't
    // own anything.
    std::unique_ptr<GameObject> prefab;
    GameObject* body = nullptr;
    GameObject* wheel = nullptr;
    GameObject* outside = nullptr;
    Wiring* root = nullptr;
    Wiring* wheelWiring = nullptr;
    // Recorders on a template and on its copies all write here, since copying a recorder copies
    // its pointer to the list.
    CallList calls;
};

TEST_F(InstantiateTest, ReferencesInsideGoToTheCopiesAndOutsideKeepTheirTarget)
{
    root->object = wheel;
    root->transformRef = &body->transform();
    root->peer = wheelWiring;
    // One target inside, one outside and the root itself, to show that each entry is decided on
    // its own.
    root->list = {Ref<GameObject>(body), Ref<GameObject>(outside), Ref<GameObject>(prefab.get())};
    root->value = 7;
    wheelWiring->object = outside;
    // Root and wheel now refer to each other, so whichever is copied first points to a part that
    // is copied later.
    wheelWiring->peer = root;

    GameObject* copy = Instantiate(*prefab);
    ASSERT_NE(copy, nullptr);
    auto* copiedRoot = copy->GetComponent<Wiring>();
    GameObject* copiedBody = copy->Find("body");
    GameObject* copiedWheel = copy->Find("body/wheel");
    ASSERT_NE(copiedWheel, nullptr);
    auto* copiedWheelWiring = copiedWheel->GetComponent<Wiring>();

    EXPECT_EQ(copiedRoot->object.Get(), copiedWheel);
    EXPECT_EQ(copiedRoot->transformRef.Get(), &copiedBody->transform());
    EXPECT_EQ(copiedRoot->peer.Get(), copiedWheelWiring) << "a component referring to a child component";
    ASSERT_EQ(copiedRoot->list.size(), 3u);
    EXPECT_EQ(copiedRoot->list[0].Get(), copiedBody);
    EXPECT_EQ(copiedRoot->list[1].Get(), outside);
    EXPECT_EQ(copiedRoot->list[2].Get(), copy) << "the root itself";
    EXPECT_EQ(copiedRoot->value, 7);
    EXPECT_EQ(copiedWheelWiring->object.Get(), outside);
    EXPECT_EQ(copiedWheelWiring->peer.Get(), copiedRoot) << "a child referring up to the root";

    // Redirecting must write to the copies only; doing it in the template would spoil the next
    // copy.
    EXPECT_EQ(root->object.Get(), wheel) << "the template is left as it was";
    EXPECT_EQ(root->peer.Get(), wheelWiring);
    EXPECT_EQ(wheelWiring->peer.Get(), root);
}

TEST_F(InstantiateTest, CopyOfALiveObjectRemapsTheSameWay)
{
    GameObject* first = Instantiate(*prefab);
    auto* firstWiring = first->GetComponent<Wiring>();
    ASSERT_NE(firstWiring, nullptr);
    // Set on the live copy and not on the template, so the second copy has to redirect a reference
    // between scene objects.
    firstWiring->object = first->Find("wheel");
    GameObject* second = Instantiate(*first);
    EXPECT_EQ(second->GetComponent<Wiring>()->object.Get(), second->Find("wheel"));
    EXPECT_EQ(first->GetComponent<Wiring>()->object.Get(), first->Find("wheel"));
}

TEST_F(InstantiateTest, CopiesKeepNamesLayersActiveFlagsAndLocalPlacement)
{
    body->SetLayer(9);
    body->SetTag("Ground");
    wheel->SetActive(false);
    body->transform().SetLocalPosition({0, 1, 2});
    GameObject* copy = Instantiate(*prefab);
    GameObject* copiedBody = copy->Find("body");
    EXPECT_EQ(copy->name(), "car");
    EXPECT_EQ(copiedBody->layer(), 9);
    EXPECT_EQ(copiedBody->tag(), "Ground");
    // Find reaches the wheel by its bare name although it is nested under the body and inactive.
    EXPECT_FALSE(copy->Find("wheel")->activeSelf());
    EXPECT_EQ(copiedBody->transform().localPosition(), glm::vec3(0, 1, 2));
    // The template is kept apart from the scene, but its copy joins the active one.
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
}

TEST_F(InstantiateTest, CopyIsAwokenButAnInactivePartWaitsForActivation)
{
    body->AddComponent<CallRecorder>(&calls, "body");
    wheel->AddComponent<CallRecorder>(&calls, "wheel");
    wheel->SetActive(false);
    EXPECT_TRUE(calls.empty()) << "templates get no calls";

    GameObject* copy = Instantiate(*prefab);
    // No Start appears because no frame has run. The inactive wheel gets neither call, not even
    // Awake, until it is activated below.
    EXPECT_EQ(calls, (CallList{"body.Awake", "body.OnEnable"}));
    copy->Find("wheel")->SetActive(true);
    EXPECT_EQ(calls, (CallList{"body.Awake", "body.OnEnable", "wheel.Awake", "wheel.OnEnable"}));
}

TEST_F(InstantiateTest, PlacementUnderAParent)
{
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    prefab->transform().SetLocalPosition({1, 0, 0});

    GameObject* local = Instantiate(*prefab, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    // By default the template's position is taken as local to the parent: 10 + 1 is 11.
    EXPECT_EQ(local->transform().position(), glm::vec3(11, 0, 0));

    // With true, the world position is kept instead: x stays 1, which is -9 as seen from the
    // holder.
    GameObject* kept = Instantiate(*prefab, &holder->transform(), true);
    EXPECT_EQ(kept->transform().position(), glm::vec3(1, 0, 0));

    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // An explicit position is in world space even with a parent, so x comes out as 0 and not as
    // the holder's 10.
    GameObject* placed = Instantiate(*prefab, glm::vec3(0, 0, 5), turn, &holder->transform());
    EXPECT_NEAR(placed->transform().position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(placed->transform().position().x, 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(placed->transform().rotation(), turn)), 1.0f, 1e-5f);
}

TEST_F(InstantiateTest, ComponentCopyAnswersTheMatchingComponent)
{
    auto* second = prefab->AddComponent<Wiring>();
    second->value = 2;
    // Copying a component copies its whole object and returns the component in the same place;
    // matching by type alone would find the fixture's first Wiring.
    Wiring* copied = Instantiate(*second);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 2);
    EXPECT_NE(copied, copied->gameObject().GetComponent<Wiring>()) << "the second Wiring, not the first";
}

TEST_F(InstantiateTest, UncopyableComponentIsLoggedAndLeftOut)
{
    LogCapture log;
    body->AddComponent<NotCopyable>();
    GameObject* copy = Instantiate(*prefab);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'body' can't be copied"));
    EXPECT_EQ(copy->Find("body")->GetComponent<NotCopyable>(), nullptr);
    // One component that can't be copied doesn't stop the rest from being copied.
    EXPECT_NE(copy->GetComponent<Wiring>(), nullptr);
}

TEST_F(InstantiateTest, ObjectsAwaitingDestructionAreNotCopied)
{
    GameObject* live = Instantiate(*prefab);
    Destroy(live->Find("wheel"));
    // No Step has run since Destroy, so the wheel is only marked; the copy must leave it out
    // already.
    GameObject* copy = Instantiate(*live);
    EXPECT_EQ(copy->Find("wheel"), nullptr);
    EXPECT_NE(copy->Find("body"), nullptr);
}

TEST_F(InstantiateTest, DestroyingACopyLeavesTheTemplateIntact)
{
    GameObject* copy = Instantiate(*prefab);
    Ref<GameObject> handle = copy;
    const int liveBefore = Object::LiveCount();
    Destroy(copy);
    // Destruction takes effect during the frame, so the handle is checked only after this.
    Step();
    EXPECT_FALSE(handle);
    // Compared as less, not by an exact number, because objects and components go together.
    EXPECT_LT(Object::LiveCount(), liveBefore);
    EXPECT_EQ(prefab->Find("body/wheel"), wheel);
    EXPECT_EQ(wheel->GetComponent<Wiring>(), wheelWiring);
}

} // namespace
