/*
 * Rebuilds the hub's scenery on each UpdateComposition call: the fog first, then the driver, the
 * companion and the rewards' links. The order matters, because the companion is chosen by the new
 * driver's name and the rewards must point at the new model once the old one is destroyed. A full
 * pass remakes the driver, while the companion is kept as long as its name stays the same.
 */
#include "game/dressing/CompositionController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/render/RenderSettings.h"
#include "game/garage/CharacterDatabase.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/HeadLookAt.h"

namespace
{
// A new model under `parent`, standing at its placement.
Character* Place(const Character& model, engine::GameObject& parent)
{
    Character* copy = engine::Instantiate(model);
    // Parented first, then given a zero local position and the identity rotation (glm takes w
    // first), so the copy stands exactly where its parent does.
    copy->transform().SetParent(&parent.transform(), false);
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    copy->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->gameObject().SetActive(true);
    return copy;
}

// Serves reward types that have a character field. A null driver is passed on too, so that a
// reward does not keep its link to a destroyed model.
template <class Reward> void Give(const engine::Ref<Reward>& reward, Character* driver)
{
    if (Reward* target = reward.Get())
    {
        target->character = driver;
    }
}

void Stand(const Character& driver)
{
    if (engine::Animator* animator = driver.animator.Get())
    {
        animator->SetTrigger(CompositionController::k_DressingRoom);
        animator->SetBool(CompositionController::k_IdleStand, true);
    }
}
} // namespace

void CompositionController::UpdateComposition()
{
    ApplyFog();
    if (!CharacterDatabase::loaded() || SaveManager::instance() == nullptr)
    {
        return;
    }
    if (Character* previous = currentKart.Get())
    {
        engine::DestroyImmediate(&previous->gameObject());
    }
    BuildDriver();
    const Character* driver = currentKart.Get();
    BuildCompanion(driver != nullptr ? driver->characterName : "");
    // A companion kept from the previous pass is put into the pose again as well.
    if (const Character* companion = tiko.Get())
    {
        Stand(*companion);
    }
    HandOverDriver();
    const bool hidden = SaveManager::instance()->playerCheats.hiddenCharacters;
    ScreenWidgets::Show(kartPosition, !hidden);
    ScreenWidgets::Show(tikoPosition, !hidden);
}

void CompositionController::ApplyFog() const
{
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(fogColor);
    engine::RenderSettings::SetFogDensity(fogDensity);
    engine::RenderSettings::SetFogStartDistance(fogStart);
    engine::RenderSettings::SetFogEndDistance(fogEnd);
}

// Uses the save manager without a test, so it may run only after UpdateComposition has checked it.
void CompositionController::BuildDriver()
{
    const PlayerData& record = SaveManager::instance()->playerData;
    const Character* model = CharacterDatabase::GetUsedCharacter(record);
    engine::GameObject* stand = kartPosition.Get();
    if (model == nullptr || stand == nullptr)
    {
        return;
    }
    Character* driver = Place(*model, *stand);
    if (HeadLookAt* head = driver->headLookAt.Get())
    {
        head->SetEnabled(true);
        if (const engine::Camera* camera = compositionCamera.Get())
        {
            head->target = camera->transform().position();
        }
    }
    driver->SetupAccesory(record.usedAccessory);
    driver->SetupVehicle();
    driver->SeatInVehicle();
    currentKart = driver;
}

void CompositionController::BuildCompanion(const std::string& driverInUse)
{
    const Character* model = CharacterDatabase::GetCompanion(driverInUse);
    const Character* current = tiko.Get();
    engine::GameObject* stand = tikoPosition.Get();
    // Leaving here keeps the present companion, either because it is already the right one or
    // because there is nothing to replace it with. The old model is destroyed only past this
    // point.
    if (model == nullptr || stand == nullptr ||
        (current != nullptr && current->characterName == model->characterName))
    {
        return;
    }
    if (current != nullptr)
    {
        engine::DestroyImmediate(&current->gameObject());
    }
    tiko = Place(*model, *stand);
}

void CompositionController::HandOverDriver()
{
    Character* driver = currentKart.Get();
    Give(hologramSkinReward, driver);
    Give(goldSkinReward, driver);
    Give(santaHatReward, driver);
    Give(iceSkinReward, driver);
    Give(redSkinReward, driver);
}
