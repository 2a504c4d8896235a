// Copying and destroying a 300-object template the size of a track segment: a tree with three
// components per object besides its Transform, many of them holding handles into the tree and out of it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{

constexpr int k_ObjectCount = 300;
constexpr int k_ChildrenPerObject = 4;

class Body : public Component
{
public:
    float mass = 1.0f;
    float speed = 0.0f;
    int lane = 0;
};

// Points at its parent's link, its object's body and one object outside the template.
class Link : public Component
{
public:
    Ref<Link> parentLink;
    Ref<Body> body;
    Ref<GameObject> outside;
};

class ChildList : public Component
{
public:
    std::vector<Ref<GameObject>> children;
};

std::unique_ptr<GameObject> BuildTemplate(GameObject& outside)
{
    auto root = GameObject::CreateTemplate("segment");
    std::deque<GameObject*> open = {root.get()};
    int created = 1;
    auto dress = [&outside](GameObject& object)
    {
        Body* body = object.AddComponent<Body>();
        Link* link = object.AddComponent<Link>();
        link->body = body;
        link->outside = &outside;
        if (GameObject* parent = object.parentObject())
        {
            link->parentLink = parent->GetComponent<Link>();
        }
        object.AddComponent<ChildList>();
    };
    dress(*root);
    while (created < k_ObjectCount)
    {
        GameObject* parent = open.front();
        open.pop_front();
        auto* list = parent->GetComponent<ChildList>();
        for (int i = 0; i < k_ChildrenPerObject && created < k_ObjectCount; ++i, ++created)
        {
            GameObject* child = GameObject::Create("part" + std::to_string(created), &parent->transform());
            dress(*child);
            list->children.emplace_back(child);
            open.push_back(child);
        }
    }
    return root;
}

struct Fixture
{
    Fixture() : outside(GameObject::Create("outside")), prefab(BuildTemplate(*outside)) {}
    ~Fixture() { Engine::Reset(); }

    GameObject* outside;
    std::unique_ptr<GameObject> prefab;
};

void BM_Instantiate300(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        GameObject* copy = Instantiate(*fixture.prefab);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * k_ObjectCount);
}
BENCHMARK(BM_Instantiate300)->Unit(benchmark::kMicrosecond);

// Times the destruction alone: each copy is made while the clock is paused.
template <class Destroyer> void TimeDestruction(benchmark::State& state, Destroyer destroy)
{
    Fixture fixture;
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject* copy = Instantiate(*fixture.prefab);
        state.ResumeTiming();
        destroy(copy);
    }
    state.SetItemsProcessed(state.iterations() * k_ObjectCount);
}

void BM_DestroyImmediate300(benchmark::State& state)
{
    TimeDestruction(state, [](GameObject* copy) { DestroyImmediate(copy); });
}
BENCHMARK(BM_DestroyImmediate300)->Unit(benchmark::kMicrosecond);

// Destroy marks the tree and the frame's end takes it down, as a track segment that falls behind.
void BM_DestroyAtEndOfFrame300(benchmark::State& state)
{
    TimeDestruction(state,
                    [](GameObject* copy)
                    {
                        Destroy(copy);
                        Engine::Step(1.0f / 60.0f);
                    });
}
BENCHMARK(BM_DestroyAtEndOfFrame300)->Unit(benchmark::kMicrosecond);

} // namespace
