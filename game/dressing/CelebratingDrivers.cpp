/*
 * Builds a small scene under the main camera, one container holding one or two copies of character
 * models, and takes it down again as a whole. Show clears what an earlier call left, draws one
 * victory variant and has Add place, dress down and animate each copy with it. The references to
 * the copies are good until the next Hide or Show.
 */
#include "game/dressing/CelebratingDrivers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/garage/CharacterDatabase.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/SaveManager.h"
#include "game/util/Helpers.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/HeadLookAt.h"

#include <random>

namespace
{
// Close in front of the camera, in the band below the results' panel, in front of the crashed car.
const glm::vec3 k_ContainerPosition{0.0f, -2.62f, 5.0f};
// The half turn about y makes the drivers face back towards the camera they hang under.
const glm::vec3 k_CharacterAngles{-10.0f, 180.0f, 0.0f};
constexpr float k_Side = 0.38f;
constexpr float k_LumoScale = 0.85f;
constexpr float k_TikoScale = 0.8f;

// Its own generator: the draw leaves the track's random sequence alone.
int DrawVariant()
{
    // Seeded once, at the first draw, and kept for later ones.
    static std::minstd_rand generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, CelebratingDrivers::maxVictoryAnimation - 1)(generator);
}
} // namespace

int CelebratingDrivers::Show()
{
    // Comes before the checks, so a call that answers -1 leaves no old drivers standing.
    Hide();
    engine::Camera* camera = engine::Camera::main();
    const PlayerData& record = SaveManager::instance()->playerData;
    const Character* model = CharacterDatabase::GetUsedCharacter(record);
    if (camera == nullptr || model == nullptr)
    {
        return -1;
    }
    engine::GameObject* container = engine::GameObject::Create("CharContainer", &camera->transform());
    container->transform().SetLocalPosition(k_ContainerPosition);
    m_Container = container;
    // Drawn once and passed to both, which keeps their cheers the same.
    const int variant = DrawVariant();
    Character* driver = Add(*model, -k_Side, k_LumoScale, variant);
    driver->SetupAccesory(record.usedAccessory);
    if (HeadLookAt* head = driver->headLookAt.Get())
    {
        // A position, not a link: the head keeps looking there even if the camera moves on.
        head->target = camera->transform().position();
    }
    m_Lumo = driver;
    // A driver without a companion cheers alone, and tiko() stays null.
    if (const Character* companion = CharacterDatabase::GetCompanion(model->characterName))
    {
        Character* second = Add(*companion, k_Side, k_TikoScale, variant);
        if (HeadLookAt* head = second->headLookAt.Get())
        {
            head->SetEnabled(false);
        }
        m_Tiko = second;
    }
    return variant;
}

Character* CelebratingDrivers::Add(const Character& model, float side, float scale, int variant)
{
    Character* driver = engine::Instantiate(model);
    // Parented first, without keeping the world placement, so the local values below count from
    // the container.
    driver->transform().SetParent(&m_Container->transform(), false);
    driver->transform().SetLocalPosition(glm::vec3(side, 0.0f, 0.0f));
    driver->transform().SetLocalScale(glm::vec3(scale));
    driver->transform().SetLocalEulerAngles(k_CharacterAngles);
    driver->gameObject().SetActive(true);
    if (Vehicle* car = driver->vehicle.Get())
    {
        car->gameObject().SetActive(false);
    }
    // Covers the whole copy, so that all its renderers are on the interface's layer.
    Helpers::SetRendererLayerRecursive(driver->gameObject(), engine::LayerMask::k_UI);
    if (engine::Animator* animator = driver->animator.Get())
    {
        // The variant is set before the trigger, so it is already there when the animator picks
        // the cheer.
        animator->SetFloat(k_VictoryRandom, static_cast<float>(variant));
        animator->SetTrigger(k_VictoryStart);
        animator->SetBool(k_Victory, true);
    }
    return driver;
}

void CelebratingDrivers::Hide()
{
    if (engine::GameObject* container = m_Container.Get())
    {
        // The drivers are the container's children and go with it.
        engine::Destroy(container);
    }
    m_Container = nullptr;
    m_Lumo = nullptr;
    m_Tiko = nullptr;
}
