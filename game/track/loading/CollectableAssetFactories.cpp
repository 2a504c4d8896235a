/*
 * Registers functions that turn content fields into collectable components on game objects.
 * Register binds each component name to a reader; the power-up and coin readers start from
 * AddCollectable, which adds the component and fills the shared fields, and the two coin kinds
 * then pass through ReadCoinValue. The placeholder, the two zone systems and the database have
 * readers of their own. Bad values are reported through the AssetReader and replaced or skipped,
 * so reading goes on and one load can report several mistakes.
 */
#include "game/track/loading/CollectableAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/catalogue/ConsumableDatabase.h"
#include "game/track/placeholders/CollectableCoinController.h"
#include "game/track/placeholders/CollectableController.h"
#include "game/track/placeholders/CollectableFatCoinController.h"
#include "game/track/placeholders/CollectableInvincibilityController.h"
#include "game/track/placeholders/CollectableMagnetController.h"
#include "game/track/placeholders/CollectableMultiplierController.h"
#include "game/track/placeholders/CollectablePremiumController.h"
#include "game/track/run/MagnetSystem.h"
#include "game/track/run/MultiplierSystem.h"

#include <memory>
#include <string>

namespace
{
using engine::AssetReader;
using engine::GameObject;

template <class Enum, size_t N>
engine::EnumNames<Enum> Names(const std::array<std::pair<std::string_view, Enum>, N>& table)
{
    return engine::EnumNames<Enum>(table.data(), table.size());
}

// The fields every collectable kind has.
template <class T> T& AddCollectable(GameObject& object, const AssetReader& fields)
{
    // The component is added first, so its own member values serve as the defaults for duration
    // and shouldPlaySound when a key is absent.
    T& collectable = *object.AddComponent<T>();
    collectable.duration = fields.Float("duration", collectable.duration);
    if (collectable.duration < 0.0f)
    {
        fields.Error("duration", "a power-up can't last a negative time");
        // Zero replaces the reported value, so later code never sees a negative duration from
        // content.
        collectable.duration = 0.0f;
    }
    collectable.shouldPlaySound = fields.Bool("shouldPlaySound", collectable.shouldPlaySound);
    collectable.icon = fields.FilePath("icon");
    collectable.fillSprite = fields.FilePath("fillSprite");
    if (GameObject* effect = fields.Template("activatedParticle"))
    {
        // The content names a whole template, but the collectable keeps only its particle system.
        // A template without one is reported and leaves this null, so users of the field must
        // allow for null.
        collectable.activatedParticle = effect->GetComponent<engine::ParticleSystem>();
        if (!collectable.activatedParticle)
        {
            fields.Error("activatedParticle", "'" + effect->name() + "' has no ParticleSystem");
        }
    }
    return collectable;
}

// Works on any type with canBeMultiplied and coinValue, so the two coin classes share it by
// template. A negative value is reported and becomes 0.
template <class T> void ReadCoinValue(T& coin, const AssetReader& fields)
{
    coin.canBeMultiplied = fields.Bool("canBeMultiplied", coin.canBeMultiplied);
    coin.coinValue = fields.Int("coinValue", coin.coinValue);
    if (coin.coinValue < 0)
    {
        fields.Error("coinValue", "a coin can't be worth less than nothing");
        coin.coinValue = 0;
    }
}

// For kinds with no fields beyond the shared ones. A kind that gains its own field needs a reader
// of its own, as the coins have.
template <class T> void RegisterPlain(const char* type)
{
    engine::AssetFactories::RegisterComponent(type, [](GameObject& object, AssetReader& fields)
                                              { AddCollectable<T>(object, fields); });
}

void ReadPlaceholder(GameObject& object, AssetReader& fields)
{
    auto* placeholder = object.AddComponent<CollectableController>();
    placeholder->type = fields.Enum("type", placeholder->type, Names(CollectableController::k_PatternNames));
    // Read only when the key is present, so an omitted list keeps the component's default instead
    // of becoming empty.
    if (fields.Has("collectableTypes"))
    {
        placeholder->collectableTypes =
            fields.Enums("collectableTypes", Names(CollectableController::k_TypeNames));
    }
    // CollectableAdjuster writes this field when it moves a placeholder under a walkable; one left
    // in its lane has no need of it and gets zero.
    placeholder->PositionBaseLine = fields.Vec3("PositionBaseLine", glm::vec3(0.0f));
}

std::unique_ptr<engine::DataAsset> ReadConsumableDatabase(AssetReader& fields)
{
    auto database = std::make_unique<ConsumableDatabase>();
    // The spelling "consumbales" is the content key, so it must stay the same in the content, here
    // and in the error below.
    for (GameObject* consumable : fields.Templates("consumbales"))
    {
        auto* collectable = consumable->GetComponent<Collectable>();
        if (collectable == nullptr)
        {
            fields.Error("consumbales", "'" + consumable->name() + "' has no collectable component");
            // Only the faulty entry is left out; the rest of the list still loads.
            continue;
        }
        database->consumbales.emplace_back(collectable);
    }
    return database;
}
} // namespace

void CollectableAssetFactories::Register()
{
    using engine::AssetFactories;
    AssetFactories::RegisterComponent("CollectableController", ReadPlaceholder);
    // Lets an entry give the placeholder's type directly, as in {"collectable": "Jump"}.
    // CollectableAdjuster looks for the same key, so the two have to agree.
    AssetFactories::RegisterShorthand("collectable", {"CollectableController", "type", "Collectable"});
    AssetFactories::RegisterComponent("CollectableCoinController",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          // AddCollectable must run first, since it creates the
                                          // component that the coin fields are then read into.
                                          auto& coin =
                                              AddCollectable<CollectableCoinController>(object, fields);
                                          ReadCoinValue(coin, fields);
                                          coin.sidePosition = fields.Vec3("sidePosition", coin.sidePosition);
                                      });
    AssetFactories::RegisterComponent(
        "CollectableFatCoinController", [](GameObject& object, AssetReader& fields)
        { ReadCoinValue(AddCollectable<CollectableFatCoinController>(object, fields), fields); });
    RegisterPlain<CollectablePremiumController>("CollectablePremiumController");
    RegisterPlain<CollectableMagnetController>("CollectableMagnetController");
    RegisterPlain<CollectableMultiplierController>("CollectableMultiplierController");
    RegisterPlain<CollectableInvincibilityController>("CollectableInvincibilityController");
    AssetFactories::RegisterComponent("MagnetSystem", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<MagnetSystem>(); });
    AssetFactories::RegisterComponent("MultiplierSystem",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* multiplier = object.AddComponent<MultiplierSystem>();
                                          multiplier->sidePosition =
                                              fields.Vec3("sidePosition", multiplier->sidePosition);
                                      });
    AssetFactories::RegisterDataAsset("ConsumableDatabase", ReadConsumableDatabase);
}
