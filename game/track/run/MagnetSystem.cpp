/*
 * Coins are gathered on contact and dragged frame by frame: OnTriggerEnter filters what enters the
 * zone and lists it in magnetCoins, and Update drops what is gone and moves the rest straight
 * towards the magnet. Enabling the magnet empties the list, so only coins that enter after that
 * are pulled.
 */
#include "game/track/run/MagnetSystem.h"

#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "game/track/placeholders/Collectable.h"
#include "game/track/placeholders/CollectableCatchZone.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>

namespace
{

constexpr float k_Reach = 2.0f * SegmentController::laneTileWidth;
// The coins of the largest layout, all in reach at once.
constexpr size_t k_PulledAtOnce = 48;

// Moves `from` towards `to` by at most `step`, never past it.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step)
{
    const glm::vec3 rest = to - from;
    const float distance = glm::length(rest);
    // At 50 units per second a frame of 0.02 s gives a step of 1: a coin 4 units away covers a
    // quarter of the rest, and one 0.5 away lands on the target.
    return distance <= step || distance == 0.0f ? to : from + rest * (step / distance);
}
} // namespace

MagnetSystem* MagnetSystem::AddTo(engine::GameObject& object)
{
    auto* magnet = object.AddComponent<MagnetSystem>();
    CollectableCatchZone::Prepare(object, k_Reach);
    magnet->magnetCoins.reserve(k_PulledAtOnce);
    return magnet;
}

void MagnetSystem::Awake()
{
    // A magnet that was not made through AddTo gets its zone here.
    CollectableCatchZone::Prepare(gameObject(), k_Reach);
}

void MagnetSystem::OnEnable()
{
    magnetCoins.clear();
}

void MagnetSystem::OnTriggerEnter(engine::Collider& other)
{
    const Collectable* collectable = CollectableCatchZone::Caught<Collectable>(other, k_LayerMask);
    if (collectable == nullptr)
    {
        return;
    }
    using Type = Collectable::CollectableType;
    const Type type = collectable->GetConsumableType();
    if (type != Type::COIN && type != Type::PREMIUM && type != Type::FAT_COIN)
    {
        return;
    }
    engine::GameObject* object = &collectable->gameObject();
    // A coin listed twice would be moved twice in a frame, at double speed, so a repeated contact
    // adds nothing.
    if (std::find(magnetCoins.begin(), magnetCoins.end(), object) == magnetCoins.end())
    {
        magnetCoins.emplace_back(object);
    }
}

void MagnetSystem::Update()
{
    // Picked-up and destroyed objects leave the list.
    std::erase_if(magnetCoins, [](const engine::Ref<engine::GameObject>& coin)
                  { return coin.Get() == nullptr || !coin->activeInHierarchy(); });
    const glm::vec3 target = transform().position();
    const float step = k_MagnetSpeed * engine::Time::deltaTime();
    // The references left are alive because the erasing has just run, which is why they are used
    // without a test.
    for (const engine::Ref<engine::GameObject>& coin : magnetCoins)
    {
        engine::Transform& placement = coin->transform();
        placement.SetPosition(MoveTowards(placement.position(), target, step));
    }
}
