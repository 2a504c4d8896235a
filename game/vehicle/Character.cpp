/*
 * Assembles the driver and the car. SetupVehicle() replaces the current car with a copy of the
 * catalogue's, chosen and fitted out from the player's record, and its overload also puts the car
 * on a layer. SeatInVehicle() hangs the driver's body on a joint of that car, so it has an effect
 * only after a car is built. For the head, SetupAccesory() shows one accessory and picks the
 * matching face material, and SetCharacterRace() swaps the separate head meshes for the baked one.
 */
#include "game/vehicle/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/CharacterAccessories.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/persistence/SaveManager.h"
#include "game/util/Helpers.h"

#include <algorithm>

namespace
{
void SetMaterialOn(const engine::Ref<engine::GameObject>& object,
                   const std::shared_ptr<engine::Material>& material)
{
    const engine::GameObject* target = object.Get();
    // Unset references are skipped quietly, as are objects without a mesh renderer, so callers can
    // pass optional heads unchecked.
    if (target == nullptr)
    {
        return;
    }
    if (auto* renderer = target->GetComponent<engine::MeshRenderer>())
    {
        renderer->SetSharedMaterial(material);
    }
}
} // namespace

void Character::Start()
{
    const SaveManager* save = SaveManager::instance();
    if (save != nullptr && save->playerCheats.invisible)
    {
        // Switching off the whole object hides the car too, because SetupVehicle() builds it
        // beneath this one.
        gameObject().SetActive(false);
    }
}

void Character::SetupAccesory(int accessory)
{
    for (size_t i = 0; i < accessories.size(); ++i)
    {
        CharacterAccessories* entry = accessories[i].Get();
        if (entry == nullptr)
        {
            continue;
        }
        // An index that matches no entry, such as -1, hides every accessory and leaves the head's
        // material as it was.
        const bool shown = static_cast<int>(i) == accessory;
        entry->gameObject().SetActive(shown);
        if (shown)
        {
            // A special skin brings its own look for the head, taken from the accessory's mesh;
            // other accessories put the normal face back, which also undoes an earlier special
            // skin.
            DressHead(entry->isSpecialSkin ? OwnMaterial(entry->gameObject()) : faceMaterial);
        }
        for (const engine::Ref<engine::GameObject>& linked : entry->linkedExtensions)
        {
            if (engine::GameObject* extension = linked.Get())
            {
                extension->SetActive(shown);
            }
        }
    }
}

void Character::RefreshAccesory(int)
{
    const SaveManager* save = SaveManager::instance();
    // The choice comes from the player's record, or is the first accessory when there is no
    // record. Unlike SetupAccesory(), this leaves the head's material and the linked extensions
    // alone.
    const int used = save != nullptr ? save->playerData.usedAccessory : 0;
    for (size_t i = 0; i < accessories.size(); ++i)
    {
        if (CharacterAccessories* entry = accessories[i].Get())
        {
            entry->gameObject().SetActive(static_cast<int>(i) == used);
        }
    }
}

std::shared_ptr<engine::Material> Character::OwnMaterial(const engine::GameObject& object)
{
    // Inactive children are searched too, so an accessory that is switched off can still give its
    // material.
    const auto* renderer = object.GetComponentInChildren<engine::MeshRenderer>(true);
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

void Character::DressHead(const std::shared_ptr<engine::Material>& material)
{
    for (const engine::Ref<engine::GameObject>& head : headSkinnedMeshRenderers)
    {
        SetMaterialOn(head, material);
    }
    // The separate heads and the baked one get the same material, so the face stays right
    // whichever of them is shown.
    SetMaterialOn(bakedHead, material);
}

void Character::SetCharacterRace()
{
    engine::GameObject* baked = bakedHead.Get();
    // Checked before any head is hidden, so a character without a baked head keeps its separate
    // ones.
    if (baked == nullptr)
    {
        engine::Log::Error("Error: no baked head assigned");
        return;
    }
    baked->SetActive(true);
    for (const engine::Ref<engine::GameObject>& entry : headSkinnedMeshRenderers)
    {
        if (engine::GameObject* head = entry.Get())
        {
            head->SetActive(false);
        }
    }
}

void Character::SetupVehicle()
{
    SaveManager* save = SaveManager::instance();
    if (save == nullptr)
    {
        engine::Log::Error("Character '" + characterName + "': no player record to build the car from");
        return;
    }
    const PlayerData& record = save->playerData;
    const VehicleDatabaseHandler& catalogue = *VehicleDatabaseHandler::Instance();
    const int index = record.usedVehicle;
    // The saved index is checked before the catalogue is asked: with 5 cars, 0 to 4 pass, while -1
    // and 5 end in the error below.
    const Vehicle* carTemplate =
        index >= 0 && index < catalogue.vehicleCount() ? catalogue.GetVehicle(index) : nullptr;
    if (carTemplate == nullptr)
    {
        engine::Log::Error("Character '" + characterName + "': no car at catalogue index " +
                           std::to_string(index));
        return;
    }
    // The old car goes only after the new one's template is found, so a bad index leaves the
    // present car standing.
    if (Vehicle* previous = vehicle.Get())
    {
        engine::Destroy(&previous->gameObject());
    }
    engine::GameObject* car = engine::Instantiate(carTemplate->gameObject(), &transform());
    car->SetActive(true);
    // A skin the car does not have falls back to its default.
    const Skin* skin = catalogue.GetSkinByIndex(index, record.usedSkinVehicle);
    Helpers::SetMaterialRecursive(*car, (skin != nullptr ? *skin : catalogue.GetDefaultSkin(index)).material);

    Vehicle* built = car->GetComponent<Vehicle>();
    vehicle = built;
    const std::string& name = catalogue.GetVehicleName(index);
    const std::vector<std::string>& ownedParts = record.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned;
    // Ownership is recorded by car name: the car's extra part shows when the list holds that name.
    isVehicleAccessoryUnlocked = std::find(ownedParts.begin(), ownedParts.end(), name) != ownedParts.end();
    if (engine::GameObject* part = built->accessory.Get())
    {
        part->SetActive(isVehicleAccessoryUnlocked);
    }
    built->unlockedStats = save->GetUnlockedStats(name);
}

void Character::SetupVehicle(int layer)
{
    SetupVehicle();
    const Vehicle* car = vehicle.Get();
    // Null when no car was ever built. If a rebuild fails, the earlier car is still referenced and
    // gets the layer instead.
    if (car == nullptr)
    {
        return;
    }
    Helpers::SetRendererLayerRecursive(car->gameObject(), layer);
}

void Character::SeatInVehicle()
{
    const Vehicle* car = vehicle.Get();
    engine::GameObject* joint = car != nullptr ? car->characterJoint.Get() : nullptr;
    const engine::Animator* body = animator.Get();
    // A joint that lies beneath the body is left alone, since parenting the body to it would close
    // a loop in the tree. That is the case when the animator sits on the character's own object,
    // under which the car is built. A body already on the joint can be seated again without harm.
    if (joint != nullptr && body != nullptr && !joint->transform().IsChildOf(body->transform()))
    {
        body->transform().SetParent(&joint->transform(), false);
    }
}
