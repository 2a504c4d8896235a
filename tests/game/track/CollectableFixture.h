#pragma once
// The small catalogue with collectable templates that carry their kinds, a player record, and a car with the
// pieces the power-ups act on: the collider with its magnet zone, multiplier zone and magnet effect, and a
// driver model whose car has power-up statistics. The car's own behaviours are switched off, so a test sees
// only what the collectables do.
#include "TrackCatalogueFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/garage/Vehicle.h"
#include "game/persistence/SaveManager.h"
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
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"

#include <functional>
#include <stdexcept>
#include <string>

struct TestCar
{
    engine::GameObject* root = nullptr;
    CharacterInputController* controller = nullptr;
    CharacterCollider* collider = nullptr;
    MagnetSystem* magnet = nullptr;
    MultiplierSystem* multiplier = nullptr;
    engine::ParticleSystem* magnetParticle = nullptr;
    Vehicle* vehicle = nullptr;
};

// Ticks the car's running power-ups every frame and ends the finished ones, as the run does.
class PowerUpTicker : public engine::Component
{
public:
    engine::Ref<CharacterInputController> car;

protected:
    void Update() override
    {
        CharacterInputController* controller = car.Get();
        if (controller == nullptr)
        {
            return;
        }
        auto& running = controller->consumables();
        for (auto it = running.begin(); it != running.end();)
        {
            Collectable* consumable = it->Get();
            if (consumable == nullptr)
            {
                it = running.erase(it);
                continue;
            }
            consumable->Tick(*controller);
            if (!consumable->active())
            {
                consumable->Ended(*controller);
                it = running.erase(it);
                continue;
            }
            ++it;
        }
    }
};

class CollectableFixture : public TrackCatalogueFixture
{
protected:
    void SetUp() override
    {
        TrackCatalogueFixture::SetUp();
        SaveManager::Create();
        Install();
        // The plain models Install gave the collectables are replaced by ones that carry their kinds.
        m_Data.collectablePools.reset();
        m_Data.coinTemplate = CollectableModel<CollectableCoinController>("Coin");
        m_Data.superCoinTemplate = CollectableModel<CollectableFatCoinController>("FatCoin");
        m_Data.premiumCoinTemplate = CollectableModel<CollectablePremiumController>("Gem");
        m_Data.magnetTemplate = CollectableModel<CollectableMagnetController>("Magnet");
        m_Data.invincibilityTemplate = CollectableModel<CollectableInvincibilityController>("Star");
        m_Data.multiplierTemplate = CollectableModel<CollectableMultiplierController>("Multiplier");
        ThemeDatabase::PrepareObjectPools();
    }

    void TearDown() override { TrackCatalogueFixture::TearDown(); }

    PlayerData& record() { return SaveManager::instance()->playerData; }

    // A template on the collectable layer with its kind, a trigger ball and a visible part.
    template <class T> engine::GameObject* CollectableModel(const std::string& name)
    {
        engine::GameObject* model = Template(name);
        model->SetLayer(CollectableController::collectableLayer);
        model->AddComponent<T>();
        auto* ball = model->AddComponent<engine::SphereCollider>();
        ball->SetRadius(0.5f);
        ball->SetIsTrigger(true);
        engine::GameObject::Create("Part", &model->transform())->AddComponent<engine::MeshRenderer>();
        return model;
    }

    // A live segment of zone 1 with one placeholder in the lane `laneX` of its only row; the placeholder is
    // laid out on the next frame. `beforeFirstFrame` sees the copy before that.
    CollectableController* Place(const std::function<void(CollectableController&)>& setup, float laneX = 0.0f,
                                 const std::function<void(SegmentController&)>& beforeFirstFrame = {})
    {
        SegmentController* source = Segment("Holder", 1);
        RowController* row = source->gameObject().GetComponentInChildren<RowController>(true);
        engine::GameObject* lane = laneX < 0.0f   ? row->left.Get()
                                   : laneX > 0.0f ? row->right.Get()
                                                  : row->center.Get();
        auto* placeholder =
            engine::GameObject::Create("Holder", &lane->transform())->AddComponent<CollectableController>();
        setup(*placeholder);
        SegmentController* copy = engine::Instantiate(*source);
        if (copy == nullptr)
        {
            ADD_FAILURE() << "the segment was not copied";
            return nullptr;
        }
        copy->assignedZoneIndex = 1;
        if (beforeFirstFrame)
        {
            beforeFirstFrame(*copy);
        }
        Step();
        return copy->gameObject().GetComponentInChildren<CollectableController>();
    }

    // The car at the origin, its behaviours off; the magnet, the multiplier and the magnet effect hidden.
    TestCar MakeCar()
    {
        TestCar car;
        car.root = engine::GameObject::Create("Car");
        car.root->AddComponent<engine::CharacterController>();
        car.controller = car.root->AddComponent<CharacterInputController>();
        car.controller->SetEnabled(false);
        engine::GameObject* colliderObject =
            engine::GameObject::Create("CharacterCollider", &car.root->transform());
        colliderObject->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.1f));
        car.collider = colliderObject->AddComponent<CharacterCollider>();
        car.collider->SetEnabled(false);
        car.controller->characterCollider = car.collider;

        engine::GameObject* magnet = Hidden("Magnet", *colliderObject);
        car.magnet = magnet->AddComponent<MagnetSystem>();
        engine::GameObject* multiplier = Hidden("Multiplier", *colliderObject);
        car.multiplier = multiplier->AddComponent<MultiplierSystem>();
        engine::GameObject* particle = Hidden("MagnetParticle", *colliderObject);
        car.magnetParticle = particle->AddComponent<engine::ParticleSystem>();
        car.collider->magnetSystem = car.magnet;
        car.collider->multiplierSystem = multiplier;
        car.collider->magnetParticle = car.magnetParticle;

        engine::GameObject* driver = Template("Driver");
        auto* character = driver->AddComponent<Character>();
        engine::GameObject* kart = engine::GameObject::Create("Kart", &driver->transform());
        car.vehicle = kart->AddComponent<Vehicle>();
        character->vehicle = car.vehicle;
        car.controller->character = character;

        car.root->AddComponent<PowerUpTicker>()->car = car.controller;
        return car;
    }

    // A live copy of a collectable template, in no segment.
    template <class T> T* Copy(engine::GameObject* collectableTemplate)
    {
        engine::GameObject* copy = engine::Instantiate(*collectableTemplate);
        T* collectable = copy != nullptr ? copy->GetComponent<T>() : nullptr;
        if (collectable == nullptr)
        {
            // Failing here keeps the test from going on with nothing.
            throw std::runtime_error("no copy of '" + collectableTemplate->name() + "' with that kind");
        }
        return collectable;
    }

    // Picks the power-up up as the car does when nothing of its kind runs yet: it joins the running list and
    // starts.
    static void Run(TestCar& car, Collectable& powerUp)
    {
        car.controller->consumables().emplace_back(&powerUp);
        powerUp.Started(*car.controller);
    }

private:
    static engine::GameObject* Hidden(const std::string& name, engine::GameObject& parent)
    {
        engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
        object->SetActive(false);
        return object;
    }
};
