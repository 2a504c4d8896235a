/*
 * Start obtains a model for the placeholder's kind, attaches it and only then adds the trigger
 * box, so a failed lookup leaves neither. The box is a separate child of the placeholder, beside
 * the model, and Trigger finds the model's Triggerable by searching downwards. Tutorial markers
 * take one more step: the move and the marker type are set on the placeholder and must be passed
 * on through Init.
 */
#include "game/track/placeholders/TriggerableController.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/PlaceholderZone.h"
#include "game/track/placeholders/Triggerable.h"
#include "game/track/run/SegmentController.h"

namespace
{
// Lane width and row depth, so that the trigger boxes scale with the track's grid.
constexpr float k_W = SegmentController::laneTileWidth;
constexpr float k_D = SegmentController::laneTileDepth;
} // namespace

std::string_view TriggerableController::KindName(TriggerableType kind)
{
    switch (kind)
    {
    case TriggerableType::Movable:
        return "Movable";
    case TriggerableType::Booster:
        return "Booster";
    case TriggerableType::Tunnel:
        return "Tunnel";
    case TriggerableType::FallFromSky:
        return "FallFromSky";
    case TriggerableType::Tutorial:
        return "Tutorial";
    }
    return {};
}

// Does nothing when there is no Triggerable below, as when Start could not get a model.
void TriggerableController::Trigger()
{
    if (Triggerable* triggerable = GetComponentInChildren<Triggerable>())
    {
        triggerable->OnTrigger();
    }
}

void TriggerableController::Start()
{
    const RandomStream::Use draws(SegmentController::StreamOf(*this));
    const std::string_view kindName = KindName(type);
    if (kindName.empty())
    {
        engine::Log::Error("TriggerableController switch defaulted");
        return;
    }
    // A tutorial placeholder needs a loaded zone as well, although its marker comes from the
    // catalogue.
    ThemeZone* zone = PlaceholderZone::Of(*this, "TriggerableController");
    engine::GameObject* model = zone != nullptr ? MakeModel(*zone) : nullptr;
    if (model == nullptr)
    {
        return;
    }
    model->SetName(std::string(kindName));
    // These two kinds can be run into, so their models go on the obstacle layer; the other kinds
    // keep the layers they came with.
    if (type == TriggerableType::Movable || type == TriggerableType::FallFromSky)
    {
        model->SetLayer(ObstacleController::obstacleLayer);
    }
    model->transform().SetParent(&transform(), false);
    AddTriggerOfKind();
    if (type == TriggerableType::Tutorial)
    {
        // The marker does not know its move or type until Init, which also hides its hint until
        // the action starts.
        if (auto* marker = model->GetComponent<TriggerableTutorialController>())
        {
            marker->Init(tutorialTriggerType, direction);
        }
        else
        {
            engine::Log::Error("TriggerableController '" + name() +
                               "': the tutorial marker has no TriggerableTutorialController");
        }
    }
}

// Returns null when nothing is available. Of the zone's kinds a missing model is logged for
// tunnels alone; for the others the placeholder just stays empty.
engine::GameObject* TriggerableController::MakeModel(ThemeZone& zone) const
{
    if (type != TriggerableType::Tutorial)
    {
        engine::GameObject* model = zone.GetRandomTriggerableByType(type);
        if (model == nullptr && type == TriggerableType::Tunnel)
        {
            engine::Log::Error("theme '" + zone.name + "': the zone has no tunnel model");
        }
        return model;
    }
    const engine::GameObject* marker = ThemeDatabase::Instance()->data != nullptr
                                           ? ThemeDatabase::Instance()->data->triggerableTutorial
                                           : nullptr;
    if (marker == nullptr)
    {
        engine::Log::Error("TriggerableController '" + name() +
                           "': the catalogue has no triggerableTutorial");
        return nullptr;
    }
    // The catalogue's marker is a shared template, so each placeholder works on its own copy,
    // switched on in case the template is kept inactive.
    engine::GameObject* copy = engine::Instantiate(*marker);
    copy->SetActive(true);
    return copy;
}

void TriggerableController::AddTriggerOfKind()
{
    // In the placeholder's own space: the default distance of -5 puts the box five rows before it.
    // A height of 10 centred at 5 reaches from 0 up to 10.
    const glm::vec3 ahead(0.0f, 5.0f, triggerDistance * k_D);
    const glm::vec3 acrossTheRoad(4.0f * k_W, 10.0f, 1.0f);
    switch (type)
    {
    case TriggerableType::Movable:
        AddTrigger("Trigger", acrossTheRoad, ahead);
        return;
    case TriggerableType::Booster:
        // The pad's box is one lane wide and sits on the pad itself, so a car in another lane
        // passes it by; triggerDistance plays no part here.
        AddTrigger("Trigger", glm::vec3(k_W, 1.0f, 1.0f), glm::vec3(0.0f));
        return;
    case TriggerableType::Tunnel:
        AddTrigger("Tunnel", glm::vec3(3.0f * k_W), glm::vec3(0.0f));
        return;
    case TriggerableType::FallFromSky:
        AddTrigger("FallFromSky", acrossTheRoad, ahead);
        return;
    case TriggerableType::Tutorial:
        AddTrigger("Tutorial",
                   tutorialTriggerType == TriggerableTutorialController::TutorialTriggerType::Start
                       ? glm::vec3(4.0f * k_W, 10.0f, 5.0f * k_D)
                       : acrossTheRoad,
                   ahead);
        return;
    }
}

void TriggerableController::AddTrigger(std::string_view triggerName, const glm::vec3& size,
                                       const glm::vec3& position)
{
    engine::GameObject* trigger = engine::GameObject::Create(std::string(triggerName), &transform());
    trigger->SetLayer(triggerableLayer);
    trigger->transform().SetLocalPosition(position);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // A trigger reports contact without blocking the car.
    box->SetIsTrigger(true);
}
