/*
 * Checks how a Singleton finds, creates, keeps and replaces its instance, using a probe component
 * whose counter shows how often the awake hook ran. The tests ask for the instance when none
 * exists yet, when one was placed by hand, after one was destroyed and while a scene is being
 * built. After a scene load or a Destroy they call Step before they look at the outcome. Where an
 * object is expected to die, an engine Ref is taken first, since a raw pointer can't tell.
 */
#include "game/persistence/Singleton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace probe_space
{
class ProbeManager : public Singleton<ProbeManager>
{
public:
    // Runs of the awake hook: 1 for an accepted instance, still 0 for a rejected copy.
    int created = 0;

protected:
    void OnSingletonAwake() override { ++created; }
};
} // namespace probe_space

using probe_space::ProbeManager;

class SingletonTest : public testing_support::EngineTest
{
};

TEST_F(SingletonTest, AskedFirstItCreatesAnObjectNamedAfterTheClassThatSurvivesSceneLoads)
{
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    ProbeManager* instance = ProbeManager::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "ProbeManager");
    EXPECT_EQ(instance->gameObject().scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(instance->created, 1);
    EXPECT_EQ(ProbeManager::Instance(), instance);

    // Next is empty, so an instance found after this load was carried over, not built again by the
    // scene.
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_EQ(ProbeManager::Instance(), instance);
    EXPECT_EQ(instance->created, 1);
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsTheOneFound)
{
    engine::GameObject* object = engine::GameObject::Create("Placed");
    ProbeManager* placed = object->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(placed->gameObject().name(), "Placed");
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, ASecondCopyDestroysItsOwnObject)
{
    ProbeManager* first = ProbeManager::Instance();
    engine::GameObject* other = engine::GameObject::Create("Second");
    ProbeManager* second = other->AddComponent<ProbeManager>();
    // The copy is switched off within AddComponent and its hook is skipped, but its object lives
    // on until the next Step.
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(second->created, 0);
    engine::Ref<engine::GameObject> otherRef(other);
    Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(first->created, 1);
}

TEST_F(SingletonTest, OnceDestroyedTheNextRequestMakesANewOne)
{
    ProbeManager* first = ProbeManager::Instance();
    engine::Ref<ProbeManager> firstRef(first);
    engine::Destroy(&first->gameObject());
    Step();
    ASSERT_FALSE(firstRef);
    // The pointer first is dangling here. The new instance is known by its own count of 1, not by
    // its address, which the allocator may reuse.
    ProbeManager* second = ProbeManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->created, 1);
}

TEST_F(SingletonTest, AnInstanceThatStaysWithItsSceneIsNotMoved)
{
    engine::SceneManager::RegisterScene("Level",
                                        [](engine::Scene&)
                                        {
                                            engine::GameObject* object = engine::GameObject::Create("Local");
                                            ProbeManager* local = object->AddComponent<ProbeManager>();
                                            // Cleared after AddComponent has returned, which is
                                            // still early enough to keep the object in Level.
                                            local->isDontDestroyOnLoad = false;
                                        });
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Level");
    Step();
    ProbeManager* local = ProbeManager::Instance();
    EXPECT_EQ(local->gameObject().scene(), engine::SceneManager::GetSceneByName("Level"));
    engine::Ref<ProbeManager> localRef(local);

    engine::SceneManager::LoadScene("Other");
    Step();
    EXPECT_FALSE(localRef);
    // The scene's object was called Local, so this name shows that a new one was created on
    // request.
    EXPECT_EQ(ProbeManager::Instance()->gameObject().name(), "ProbeManager");
}

TEST_F(SingletonTest, AskedWhileASceneIsBuiltTheNewInstanceWakesOnceAndSurvives)
{
    ProbeManager* during = nullptr;
    engine::SceneManager::RegisterScene("Menu", [&](engine::Scene&) { during = ProbeManager::Instance(); });
    engine::SceneManager::LoadScene("Menu");
    Step();
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(ProbeManager::Instance(), during);
    EXPECT_EQ(during->created, 1);
    EXPECT_TRUE(during->enabled());
    EXPECT_EQ(during->gameObject().scene(), &engine::SceneManager::PersistentScene());
}

TEST(SingletonObjectName, IsTheClassNameWithoutQualifiers)
{
    // The namespace is dropped, so probe_space::ProbeManager gives ProbeManager.
    EXPECT_EQ(SingletonObjectName(typeid(ProbeManager)), "ProbeManager");
    EXPECT_EQ(SingletonObjectName(typeid(int)), "int");
}
