// The physics cost of one frame of a run: six segments of road with obstacles, ramps and rows of coins,
// and a car that drives through them (a move, the ground probe, the shadow probe and the contact steps).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RampCollider.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
using namespace engine;

// Times the physics layer on a fixed, hand-built track, with no random parts, so runs do the same
// work. BuildTrack lays six segments end to end along z, and BuildCar puts a character controller
// with a child hit box beside them. BM_RunFrame moves that car and steps the engine, while the
// other two benchmarks use the track alone, for single rays and for syncing. Each one resets the
// engine before building and again after its loop, so no scene is carried into the next. Google
// Benchmark may call a function several times with growing iteration counts, so the setup stays
// outside the timed loop.
constexpr int k_Segments = 6;
constexpr float k_SegmentLength = 40.0f;

// The position is local to the parent, so the same numbers serve every segment: a box at z = 10
// under segment 2 ends up at world z = 90.
GameObject* AddBox(Transform& parent, const glm::vec3& position, const glm::vec3& size, int layer,
                   bool trigger)
{
    GameObject* object = GameObject::Create("box", &parent);
    object->SetLayer(layer);
    object->transform().SetLocalPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

// About 70 colliders a segment: the road, three obstacles, a ramp and its trigger, coins in every lane.
void BuildTrack()
{
    for (int s = 0; s < k_Segments; ++s)
    {
        GameObject* segment = GameObject::Create("segment");
        segment->transform().SetPosition(glm::vec3(0.0f, 0.0f, static_cast<float>(s) * k_SegmentLength));
        Transform& root = segment->transform();
        // Half the height below zero puts the top of the road at y = 0, and half the length
        // forward makes it span z = 0 to 40, so it meets the next segment without a gap.
        AddBox(root, glm::vec3(0.0f, -0.5f, k_SegmentLength * 0.5f), glm::vec3(8.0f, 1.0f, k_SegmentLength),
               LayerMask::k_Walkable, false);
        for (int i = 0; i < 3; ++i)
        {
            // Gives x = -2.5, 0 and 2.5 at z = 10, 20 and 30, one obstacle per lane, each standing
            // on the road from y = 0 to 1.
            AddBox(root,
                   glm::vec3(2.5f * static_cast<float>(i - 1), 0.5f, 10.0f + 10.0f * static_cast<float>(i)),
                   glm::vec3(2.0f, 1.0f, 0.5f), LayerMask::k_Obstacle, true);
        }
        GameObject* ramp = GameObject::Create("ramp", &root);
        ramp->SetLayer(LayerMask::k_Walkable);
        ramp->transform().SetLocalPosition(glm::vec3(2.5f, 0.5f, 30.0f));
        ramp->AddComponent<RampCollider>()->SetSize(glm::vec3(2.5f, 1.0f, 4.0f));
        AddBox(root, glm::vec3(0.0f, 5.0f, 5.0f), glm::vec3(10.0f, 10.0f, 1.0f), LayerMask::k_Trigger, true);
        for (int lane = 0; lane < 3; ++lane)
        {
            for (int row = 0; row < 20; ++row)
            {
                GameObject* coin = GameObject::Create("coin", &root);
                coin->SetLayer(LayerMask::k_Collectable);
                // Twenty rows two units apart run from z = 0 to 38, which keeps the last row
                // inside its own segment.
                coin->transform().SetLocalPosition(
                    glm::vec3(2.5f * static_cast<float>(lane - 1), 0.5f, 2.0f * static_cast<float>(row)));
                auto* sphere = coin->AddComponent<SphereCollider>();
                sphere->SetRadius(0.4f);
                sphere->SetIsTrigger(true);
            }
        }
    }
}

CharacterController* BuildCar()
{
    GameObject* car = GameObject::Create("car");
    car->transform().SetPosition(glm::vec3(-5.0f, 0.02f, 0.0f));
    auto* controller = car->AddComponent<CharacterController>();
    controller->SetHeight(1.2f);
    // A centre at half the height puts the controller's lower end at the object's origin, the
    // point from which the probes below are measured.
    controller->SetCenter(glm::vec3(0.0f, 0.6f, 0.0f));
    GameObject* body = GameObject::Create("body", &car->transform());
    auto* hitBox = body->AddComponent<BoxCollider>();
    hitBox->SetIsTrigger(true);
    hitBox->SetSize(glm::vec3(1.0f, 1.0f, 1.2f));
    hitBox->SetCenter(glm::vec3(0.0f, 0.6f, 0.0f));
    return controller;
}

void BM_RunFrame(benchmark::State& state)
{
    Engine::Reset();
    BuildTrack();
    CharacterController* car = BuildCar();
    // Both masks are looked up by name once, before the loop, so that lookup is not part of the
    // frame time.
    const uint32_t walkable = LayerMask::GetMask({"Walkable"});
    const uint32_t obstacles = LayerMask::GetMask({"Obstacle"});
    std::array<RaycastHit, 1> ground;
    constexpr float k_Frame = 1.0f / 60.0f;
    for (auto _ : state)
    {
        // Drive on the side lane past everything, and start again before the end of the track.
        if (car->transform().position().z > k_Segments * k_SegmentLength - 10.0f)
        {
            // The limit is 6 * 40 - 10 = 230. At about 0.5 units a frame a lap takes some 460
            // frames, and the reset also restores the height that the downward part of the move
            // may have changed.
            car->transform().SetPosition(glm::vec3(-5.0f, 0.02f, 0.0f));
        }
        car->Move(glm::vec3(0.0f, -2.0f, 30.0f) * k_Frame);
        const glm::vec3 bottom = car->transform().position();
        // Starts 0.2 above the car's origin and is 0.3 long, so it reaches only 0.1 below it.
        // DoNotOptimize keeps the compiler from dropping a query whose result is unused.
        benchmark::DoNotOptimize(Physics::Raycast(bottom + glm::vec3(0.0f, 0.2f, 0.0f),
                                                  glm::vec3(0.0f, -1.0f, 0.0f), 0.3f, walkable, ground));
        benchmark::DoNotOptimize(Physics::Raycast(bottom + glm::vec3(0.0f, 1.0f, 0.0f),
                                                  glm::vec3(0.0f, -1.0f, 0.0f), 100.0f, obstacles));
        Engine::Step(k_Frame);
    }
    // One road, three obstacles, a ramp, a trigger and 60 coins make 66 a segment; the 2 are the
    // car's controller and its hit box, 398 in all. Change this by hand when BuildTrack or
    // BuildCar changes.
    state.counters["colliders"] = static_cast<double>(k_Segments * 66 + 2);
    Engine::Reset();
}
BENCHMARK(BM_RunFrame);

void BM_Raycast(benchmark::State& state)
{
    Engine::Reset();
    BuildTrack();
    std::array<RaycastHit, 4> hits;
    float z = 0.0f;
    for (auto _ : state)
    {
        // Moves each ray along the middle lane so that successive queries meet different
        // colliders. The wrap just past 200 keeps the origin over the track, which ends at 240.
        z = z > 200.0f ? 0.0f : z + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast(glm::vec3(0.0f, 5.0f, z), glm::vec3(0.0f, -1.0f, 0.0f),
                                                  10.0f, LayerMask::k_Everything, hits));
    }
    Engine::Reset();
}
BENCHMARK(BM_Raycast);

// Every query and step first brings the world up to date; this is that floor with nothing moving.
void BM_SyncTransforms(benchmark::State& state)
{
    Engine::Reset();
    BuildTrack();
    for (auto _ : state)
    {
        // Nothing moves between calls, so only the first iteration can find the freshly built
        // track still to be synced.
        Physics::SyncTransforms();
    }
    Engine::Reset();
}
BENCHMARK(BM_SyncTransforms);

} // namespace
