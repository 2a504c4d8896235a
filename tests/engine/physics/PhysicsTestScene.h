#pragma once
// Small scenes the physics tests share: ground, boxes, ramps, a car with a capsule and a trigger hit box,
// and components that drive the car and write down the contacts they are told about.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RampCollider.h"

#include <string>
#include <vector>

namespace physics_tests
{

inline engine::GameObject* MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                   int layer = engine::LayerMask::k_Default, bool trigger = false)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

// A flat road whose top lies at y = 0.
inline engine::GameObject* MakeGround()
{
    return MakeBox("ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 400.0f),
                   engine::LayerMask::k_Walkable);
}

// A ramp standing on y = 0 whose slope rises along +z from its back edge at `backZ`.
inline engine::GameObject* MakeRamp(float backZ, float length, float height)
{
    engine::GameObject* object = engine::GameObject::Create("ramp");
    object->SetLayer(engine::LayerMask::k_Walkable);
    object->transform().SetPosition(glm::vec3(0.0f, height * 0.5f, backZ + length * 0.5f));
    object->AddComponent<engine::RampCollider>()->SetSize(glm::vec3(4.0f, height, length));
    return object;
}

inline std::string NameOf(const engine::Collider* collider)
{
    return collider != nullptr ? collider->gameObject().name() : "(none)";
}

struct Car
{
    engine::GameObject* root = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::GameObject* body = nullptr; // the child holding the trigger hit box
    engine::BoxCollider* hitBox = nullptr;
};

// A car whose position is the bottom of its capsule; the hit box reaches a little beyond the capsule.
inline Car MakeCar(const glm::vec3& position)
{
    Car car;
    car.root = engine::GameObject::Create("car");
    car.root->transform().SetPosition(position);
    car.controller = car.root->AddComponent<engine::CharacterController>();
    car.controller->SetRadius(0.5f);
    car.controller->SetHeight(1.2f);
    car.controller->SetCenter(glm::vec3(0.0f, 0.6f, 0.0f));
    car.body = engine::GameObject::Create("body", &car.root->transform());
    car.hitBox = car.body->AddComponent<engine::BoxCollider>();
    car.hitBox->SetIsTrigger(true);
    car.hitBox->SetSize(glm::vec3(1.0f, 1.0f, 1.2f));
    car.hitBox->SetCenter(glm::vec3(0.0f, 0.6f, 0.0f));
    return car;
}

// Writes every contact call as "Enter other" / "Exit other", and whether it came inside a physics step.
class ContactRecorder : public engine::Component
{
public:
    explicit ContactRecorder(std::vector<std::string>* calls) : m_Calls(calls) {}

    void OnTriggerEnter(engine::Collider& other) override { Record("Enter ", other); }
    void OnTriggerExit(engine::Collider& other) override { Record("Exit ", other); }

    int outsideFixedStep = 0;

private:
    void Record(const char* what, engine::Collider& other)
    {
        m_Calls->push_back(what + other.gameObject().name());
        if (!engine::Time::inFixedTimeStep())
        {
            ++outsideFixedStep;
        }
    }

    std::vector<std::string>* m_Calls;
};

// Moves its controller by `velocity` every Update, the way the game's vehicle controller does.
class Driver : public engine::Component
{
public:
    explicit Driver(const glm::vec3& velocity) : m_Velocity(velocity) {}

    engine::CollisionFlags lastFlags = engine::CollisionFlags::None;

protected:
    void Update() override
    {
        lastFlags = GetComponent<engine::CharacterController>()->Move(m_Velocity * engine::Time::deltaTime());
    }

private:
    glm::vec3 m_Velocity;
};

} // namespace physics_tests
