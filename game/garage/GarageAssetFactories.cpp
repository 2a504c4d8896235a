/*
 * Teaches the asset system to build cars, drivers, their accessories and the car catalogue from
 * asset data. Register ties each type name to a small function that adds the component, or creates
 * the data asset, and fills it from the reader it is handed. The larger records go through the
 * Read helpers, which nest the way the data does: a catalogue entry reads its skins, a car reads
 * its stats. Bad data is reported through the reader and replaced by a zero, a null or a skipped
 * entry, so reading carries on with the remaining fields. The functions capture nothing and share
 * no state.
 */
#include "game/garage/GarageAssetFactories.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/Vehicle.h"
#include "game/garage/VehicleAccessory.h"
#include "game/garage/VehicleDatabase.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/VehicleStateBehaviours.h"

namespace
{
using engine::AssetReader;
using engine::GameObject;

// Missing bar counts read as 0. A negative count is reported and stored as 0, so -2 in the data
// gives an error and a car with no such bars, and code using the stats never meets a negative
// number.
VehicleStats ReadStats(const AssetReader& fields)
{
    VehicleStats stats;
    stats.uniqueId = fields.String("uniqueId", "");
    // Pairs each field name with the member it fills, so that one loop reads and checks them all
    // alike. A new kind of bar needs its line here, or its member is never read and its field
    // never checked.
    const std::pair<std::string_view, int VehicleStats::*> bars[] = {
        {"initialCoinMagnetBars", &VehicleStats::initialCoinMagnetBars},
        {"totalCoinMagnetBars", &VehicleStats::totalCoinMagnetBars},
        {"initialInvincibilityBars", &VehicleStats::initialInvincibilityBars},
        {"totalInvincibilityBars", &VehicleStats::totalInvincibilityBars},
        {"initialMultiplierBars", &VehicleStats::initialMultiplierBars},
        {"totalMultiplierBars", &VehicleStats::totalMultiplierBars},
        {"initialBoostBars", &VehicleStats::initialBoostBars},
        {"totalBoostBars", &VehicleStats::totalBoostBars},
    };
    for (const auto& [key, member] : bars)
    {
        stats.*member = fields.Int(key, 0);
        if (stats.*member < 0)
        {
            fields.Error(key, "a number of bars can't be negative");
            stats.*member = 0;
        }
    }
    fields.ReportUnknownFields();
    return stats;
}

// Serves the default skin and the purchasable ones alike. With nothing but defaults, a skin is
// white, free and not unlockable with an ad.
Skin ReadSkin(const AssetReader& fields)
{
    Skin skin;
    skin.material =
        engine::Material::Create(fields.Color("color", glm::vec4(1.0f)), fields.String("name", "Skin"));
    skin.icon = fields.String("icon", "");
    skin.cost = fields.Int("cost", 0);
    skin.unlockableWithAd = fields.Bool("unlockableWithAd", false);
    fields.ReportUnknownFields();
    return skin;
}

// Always returns an entry, even when the name or the car could not be read. Code using the
// catalogue must therefore expect an empty name or a null vehicle.
VehicleInfo ReadVehicleInfo(const AssetReader& fields)
{
    VehicleInfo info;
    info.name = fields.Require("name") ? fields.String("name", "") : std::string();
    if (fields.Require("vehicle"))
    {
        GameObject* car = fields.Template("vehicle");
        info.vehicle = car != nullptr ? car->GetComponent<Vehicle>() : nullptr;
        // Reports only a template that was found but lacks the component. When there is no
        // template at all, vehicle stays null and no second message is added here.
        if (car != nullptr && info.vehicle == nullptr)
        {
            fields.Error("vehicle", "'" + car->name() + "' has no Vehicle component");
        }
    }
    info.cost = fields.Int("cost", 0);
    info.premiumCost = fields.Int("premiumCost", 0);
    info.defaultSkin = ReadSkin(fields.Child("defaultSkin"));
    // Keeps the order of the data and leaves the default skin out of the list. The garage screen
    // has three skin slots, the default one included, while this loop sets no limit.
    for (const AssetReader& skin : fields.Children("purchasableSkins"))
    {
        info.purchasableSkins.push_back(ReadSkin(skin));
    }
    info.vehicleAccessorycost = fields.Int("vehicleAccessorycost", 0);
    info.vehicleAccessorypremiumCost = fields.Int("vehicleAccessorypremiumCost", 0);
    info.multiplier = fields.Int("multiplier", 0);
    fields.ReportUnknownFields();
    return info;
}
// The head the run shows, and the material it wears when no special skin dresses it: the baked head's own
// unless the driver names another colour.
void ReadHead(Character& character, const AssetReader& fields)
{
    // Has to be read before the face material, whose fallback below looks for a renderer on this
    // head.
    character.bakedHead = fields.ObjectAt("bakedHead");
    for (GameObject* head : fields.ObjectsAt("headSkinnedMeshRenderers"))
    {
        character.headSkinnedMeshRenderers.emplace_back(head);
    }
    // A colour in the data wins and gets a new material. Otherwise the driver takes the very
    // material the baked head's renderer uses, not a new one. With no colour and no head or
    // renderer, faceMaterial is left as the component set it up.
    if (fields.Has("faceMaterial"))
    {
        character.faceMaterial =
            engine::Material::Create(fields.Color("faceMaterial", glm::vec4(1.0f)), "Face");
    }
    else if (GameObject* head = character.bakedHead.Get())
    {
        if (auto* renderer = head->GetComponentInChildren<engine::MeshRenderer>(true))
        {
            character.faceMaterial = renderer->sharedMaterial();
        }
    }
}
} // namespace

void GarageAssetFactories::Register()
{
    using engine::AssetFactories;
    // The drivers' and the cars' state machines name these hooks.
    VehicleStateBehaviours::Register();
    AssetFactories::RegisterComponent("Vehicle",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* vehicle = object.AddComponent<Vehicle>();
                                          vehicle->vehicleStats = ReadStats(fields.Child("vehicleStats"));
                                          vehicle->characterJoint = fields.ObjectAt("characterJoint");
                                          vehicle->accessory = fields.ObjectAt("accessory");
                                      });
    // Takes no settings, so the reader is left unnamed and unused.
    AssetFactories::RegisterComponent("VehicleAccessory", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<VehicleAccessory>(); });
    AssetFactories::RegisterComponent("CharacterAccessories",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* accessory = object.AddComponent<CharacterAccessories>();
                                          accessory->UDID = fields.Int("UDID", 0);
                                          accessory->accessoryName = fields.Require("accessoryName")
                                                                         ? fields.String("accessoryName", "")
                                                                         : "";
                                          accessory->cost = fields.Int("cost", 0);
                                          accessory->premiumCost = fields.Int("premiumCost", 0);
                                          accessory->unlockableWithAd =
                                              fields.Bool("unlockableWithAd", false);
                                          accessory->isSpecialSkin = fields.Bool("isSpecialSkin", false);
                                          accessory->accessoryIcon = fields.String("accessoryIcon", "");
                                          for (GameObject* extension : fields.ObjectsAt("linkedExtensions"))
                                          {
                                              accessory->linkedExtensions.emplace_back(extension);
                                          }
                                      });
    AssetFactories::RegisterComponent(
        "Character",
        [](GameObject& object, AssetReader& fields)
        {
            auto* character = object.AddComponent<Character>();
            character->characterName =
                fields.Require("characterName") ? fields.String("characterName", "") : "";
            character->cost = fields.Int("cost", 0);
            character->premiumCost = fields.Int("premiumCost", 0);
            character->icon = fields.String("icon", "");
            for (GameObject* accessoryObject : fields.ObjectsAt("accessories"))
            {
                auto* accessory = accessoryObject->GetComponent<CharacterAccessories>();
                // An object without the component is reported and left out, so later accessories
                // move up: if the second of three is bad, the third ends up at index 1. An index
                // into this list may thus differ from the position in the data.
                if (accessory == nullptr)
                {
                    fields.Error("accessories",
                                 "'" + accessoryObject->name() + "' has no CharacterAccessories component");
                    continue;
                }
                character->accessories.emplace_back(accessory);
            }
            ReadHead(*character, fields);
            // The animator is optional: without the field nothing is reported and the member is
            // left alone. An error is raised here only when the named object exists but carries no
            // Animator.
            if (fields.Has("animator"))
            {
                GameObject* body = fields.ObjectAt("animator");
                character->animator = body != nullptr ? body->GetComponent<engine::Animator>() : nullptr;
                if (body != nullptr && !character->animator)
                {
                    fields.Error("animator", "'" + body->name() + "' has no Animator component");
                }
            }
        });
    AssetFactories::RegisterDataAsset("VehicleDatabase",
                                      [](AssetReader& fields)
                                      {
                                          auto database = std::make_unique<VehicleDatabase>();
                                          for (const AssetReader& info : fields.Children("vehiclesInfo"))
                                          {
                                              // Entries are added in the order of the data and
                                              // none is dropped, even one whose car is null. A
                                              // car's index in the catalogue therefore matches its
                                              // position in the asset, and reordering the asset
                                              // changes the indices.
                                              database->vehiclesInfo.push_back(ReadVehicleInfo(info));
                                          }
                                          return database;
                                      });
}
