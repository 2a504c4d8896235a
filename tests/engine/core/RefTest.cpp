/*
 * Checks that Ref handles follow the life of the objects they point to and read as null once those
 * are gone. Destroy marks an object and leaves it in place until the frame ends, while
 * DestroyImmediate removes it inside the call. After either has taken effect the tests go through
 * handles or ids and no longer through the raw pointers.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

using namespace engine;

namespace
{

// Has no behaviour of its own, so the tests see nothing but its lifetime.
class Marker : public Component
{
};

class RefTest : public testing_support::EngineTest
{
};

TEST_F(RefTest, DestroyedObjectReadsAsNullAtTheEndOfTheFrame)
{
    GameObject* object = GameObject::Create("object");
    GameObject* child = GameObject::Create("child", &object->transform());
    Ref<GameObject> handle = object;
    Ref<GameObject> childHandle = child;
    Ref<Marker> component = child->AddComponent<Marker>();

    Destroy(object);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    EXPECT_TRUE(object->pendingDestroy());
    // The mark reaches the children inside Destroy, before any frame runs.
    EXPECT_TRUE(child->pendingDestroy());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    EXPECT_FALSE(component) << "components go with their object";
}

TEST_F(RefTest, DestroyImmediateClearsHandlesAtOnce)
{
    GameObject* object = GameObject::Create("object");
    Ref<Marker> component = object->AddComponent<Marker>();
    Ref<GameObject> handle = object;
    DestroyImmediate(component.Get());
    EXPECT_FALSE(component);
    EXPECT_TRUE(handle);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    DestroyImmediate(object);
    EXPECT_FALSE(handle);
}

TEST_F(RefTest, DestroyedComponentIsHiddenFromLookUpsBeforeItGoes)
{
    GameObject* object = GameObject::Create("object");
    Ref<Marker> component = object->AddComponent<Marker>();
    Destroy(component.Get());
    EXPECT_TRUE(component);
    // Lookups skip a component as soon as it is marked, although the handle still reaches it until
    // the frame ends.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    Step();
    EXPECT_FALSE(component);
    // The Transform is not part of this list, so removing the one Marker leaves it empty.
    EXPECT_EQ(object->components().size(), 0u);
}

TEST_F(RefTest, ReusedSlotDoesNotReviveAnOldHandle)
{
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> old = first;
    const ObjectId oldId = first->Id();
    DestroyImmediate(first);
    GameObject* second = GameObject::Create("second");
    EXPECT_EQ(second->Id().index, oldId.index) << "the freed slot is reused";
    EXPECT_FALSE(old);
    // An index alone would now lead to the second object. The old id resolves to null, so more
    // than the slot number is compared.
    EXPECT_EQ(Object::Resolve(oldId), nullptr);
}

TEST_F(RefTest, DelayedDestroyWaitsForGameTime)
{
    GameObject* object = GameObject::Create("object");
    Ref<GameObject> handle = object;
    Destroy(object, 0.5f);
    // The object is not marked until the delay has run out.
    EXPECT_FALSE(object->pendingDestroy());
    Step(24, 0.02f);
    EXPECT_TRUE(handle) << "0.48 s have passed";
    // Brings the total to 26 steps, or 0.52 s. Two steps avoid resting on 25 additions of 0.02f
    // reaching exactly 0.5.
    Step(2, 0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(RefTest, DestroyingTwiceIsHarmless)
{
    GameObject* object = GameObject::Create("object");
    Ref<GameObject> handle = object;
    Destroy(object);
    Destroy(object);
    Step(2);
    EXPECT_FALSE(handle);
    Destroy(nullptr);
    DestroyImmediate(nullptr);
}

TEST_F(RefTest, RefusedDestroysAreLoggedAndChangeNothing)
{
    LogCapture log;
    GameObject* object = GameObject::Create("object");
    // Refused for any Transform while its object lives on, as the IsAlive check at the end
    // confirms.
    Destroy(&object->transform());
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't destroy the Transform of 'object'"));

    auto prefab = GameObject::CreateTemplate("prefab");
    DestroyImmediate(prefab.get());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't destroy 'prefab'"));
    // Reads through the owning pointer, which shows that the refused call left the template in
    // place.
    EXPECT_EQ(prefab->name(), "prefab");
    EXPECT_TRUE(Object::IsAlive(object->Id()));
}

TEST_F(RefTest, HandleConvertsToItsBaseType)
{
    GameObject* object = GameObject::Create("object");
    Ref<Marker> marker = object->AddComponent<Marker>();
    Ref<Component> base = marker;
    EXPECT_EQ(base.Get(), marker.Get());
    // Clears this handle alone; the object and the other handle to it are untouched.
    base.Reset();
    EXPECT_FALSE(base);
    EXPECT_TRUE(marker);
}

} // namespace
