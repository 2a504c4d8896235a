/*
 * Checks that copying a template points references within it to the copy's own parts, while a
 * reference to an object outside keeps its target. Probe carries such a reference and counts the
 * lifecycle calls, which shows that the template stays asleep and that the copy is awakened and
 * enabled once.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "support/EngineTest.h"

using namespace engine;

class Probe : public Component
{
public:
    Ref<GameObject> target;
    int awake = 0;
    int enabledCount = 0;
    int started = 0;
    int updates = 0;

protected:
    void Awake() override { ++awake; }
    void OnEnable() override { ++enabledCount; }
    void Start() override { ++started; }
    void Update() override { ++updates; }
};

class GameObjectTest : public testing_support::EngineTest
{
};

TEST_F(GameObjectTest, InstantiateRemapsInternalReferences)
{
    auto prefab = GameObject::CreateTemplate("car");
    GameObject* wheel = GameObject::Create("wheel", &prefab->transform());
    GameObject outside("outside");
    Probe* probe = prefab->AddComponent<Probe>();
    probe->target = wheel;
    auto* external = wheel->AddComponent<Probe>();
    external->target = &outside;
    EXPECT_EQ(probe->awake, 0);

    GameObject* copy = Instantiate(*prefab);
    Probe* copied = copy->GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    // The root's reference to the template's wheel now leads to the copy's wheel.
    EXPECT_EQ(copied->target.Get(), copy->Find("wheel"));
    EXPECT_EQ(copy->Find("wheel")->GetComponent<Probe>()->target.Get(), &outside);
    EXPECT_EQ(copied->awake, 1);
    EXPECT_EQ(copied->enabledCount, 1);
}
