#include "game/track/placeholders/WalkableController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/catalogue/ThemeZone.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/placeholders/PlaceholderZone.h"
#include "game/track/placeholders/TrackMover.h"
#include "game/track/run/SegmentController.h"

std::string_view WalkableController::KindName(WalkableType type)
{
    switch (type)
    {
    case WalkableType::Ramp:
        return "Ramp";
    case WalkableType::WalkableLenght1:
        return "WalkableLenght1";
    case WalkableType::WalkableLenght2:
        return "WalkableLenght2";
    case WalkableType::WalkableLenght3:
        return "WalkableLenght3";
    case WalkableType::MovableRamp:
        return "MovableRamp";
    }
    return {};
}

WalkableController::WalkableController() : movingSpeed(ThemeData::walkableMovableSpeed) {}

void WalkableController::Start()
{
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    if (KindName(type).empty())
    {
        engine::Log::Error("WalkableController switch defaulted");
    }
    else
    {
        ThemeZone* zone = PlaceholderZone::Of(*this, "WalkableController");
        if (engine::GameObject* model = zone != nullptr ? zone->GetRandomWalkableByType(type) : nullptr)
        {
            PlaceModel(*model);
        }
    }
    if (isMovable)
    {
        AddTrigger();
        Mover(); // made now, so that setting it off takes nothing from the heap
    }
}

void WalkableController::PlaceModel(engine::GameObject& model)
{
    if (type == WalkableType::Ramp || type == WalkableType::MovableRamp)
    {
        model.SetName("Ramp");
        // A ramp's foot sits half a row before the placeholder, so its top meets a platform in the next row.
        model.transform().Translate(glm::vec3(0.0f, 0.0f, -0.5f * SegmentController::laneTileDepth));
        for (engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        {
            PutOnRampLayer(renderer->gameObject());
        }
        // The slope the car drives up is ground too, wherever the model keeps its collider.
        for (engine::Collider* slope : model.GetComponentsInChildren<engine::Collider>(true))
        {
            PutOnRampLayer(slope->gameObject());
        }
    }
    else
    {
        model.SetName(std::string(KindName(type)));
        model.SetLayer(walkableLayer);
        // Running into the platform's face is a hit; its top is ground.
        if (engine::GameObject* face = model.Find("Collider"))
        {
            face->SetLayer(engine::LayerMask::k_Obstacle);
        }
    }
    model.transform().SetParent(&transform(), false);
}

void WalkableController::PutOnRampLayer(engine::GameObject& part)
{
    // A part the car must not run into stays a hit, never ground.
    part.SetLayer(part.GetComponent<Obstacle>() != nullptr ? engine::LayerMask::k_Obstacle : walkableLayer);
}

void WalkableController::AddTrigger()
{
    engine::GameObject* trigger = engine::GameObject::Create("Trigger", &transform());
    trigger->SetLayer(engine::LayerMask::k_Trigger);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    trigger->transform().SetLocalScale(glm::vec3(SegmentController::laneTileWidth * 4.0f, 10.0f, 1.0f));
    trigger->transform().SetLocalPosition(
        glm::vec3(0.0f, 5.0f, triggerDistance * SegmentController::laneTileDepth));
}

void WalkableController::Move()
{
    wasTriggered = true;
    Mover().SetOff();
}

TrackMover& WalkableController::Mover()
{
    if (!m_Mover)
    {
        m_Mover = gameObject().AddComponent<TrackMover>();
        m_Mover->speed = movingSpeed;
    }
    return *m_Mover;
}
