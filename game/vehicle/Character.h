#pragma once
// The driver model on each driver template: its catalogue data, one accessory shown at a time (or a
// whole-body special skin that also dresses the head), the baked head used in play, and the car it sits in,
// built from the car catalogue with the skin and special part the player record chose.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/garage/CharacterAccessories.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class Material;
} // namespace engine

class HeadLookAt;
class Vehicle;

class Character : public engine::Component
{
public:
    std::string characterName;
    int cost = 0;
    int premiumCost = 0;
    std::string icon;                                           // the name of a picture in the content folder
    std::vector<engine::Ref<CharacterAccessories>> accessories; // by accessory number
    engine::Ref<engine::Animator> animator;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<HeadLookAt> headLookAt;
    std::shared_ptr<engine::Material> faceMaterial;
    engine::Ref<engine::GameObject> bakedHead;
    std::vector<engine::Ref<engine::GameObject>> headSkinnedMeshRenderers;
    bool isVehicleAccessoryUnlocked = false;

    // Shows accessory number `accessory` and hides the others.
    void SetupAccesory(int accessory);
    // Shows only the record's used accessory; the argument is not used.
    void RefreshAccesory(int unused);
    // Uses the baked head in place of the animated ones.
    void SetCharacterRace();
    // Builds the record's car with its skin and special part as a child of the driver.
    void SetupVehicle();
    // The same, then puts every renderer of the car on `layer`.
    void SetupVehicle(int layer);
    // Puts the animated body in the car's seat; a body that carries the car itself stays where it is.
    void SeatInVehicle();

protected:
    void Start() override;

private:
    // The material of the first renderer on the object or below it.
    static std::shared_ptr<engine::Material> OwnMaterial(const engine::GameObject& object);
    // Puts the material on the animated heads and on the baked head.
    void DressHead(const std::shared_ptr<engine::Material>& material);
};
