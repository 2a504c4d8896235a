#pragma once
// A triggered-content placeholder in a lane: on its first frame it takes a model of its kind from its
// segment's zone (the tutorial marker from the catalogue) and builds the invisible box on the trigger layer
// that the car's collider reports. Trigger runs the model's OnTrigger.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/track/catalogue/Direction.h"
#include "game/track/catalogue/TriggerableType.h"
#include "game/track/placeholders/TriggerableTutorialController.h"

#include <glm/glm.hpp>

#include <string_view>

class ThemeZone;

class TriggerableController : public engine::Component
{
public:
    using TriggerableType = ::TriggerableType;

    static constexpr int triggerableLayer = engine::LayerMask::k_Trigger;

    float triggerDistance = -5.0f; // in rows, relative to the placeholder; negative is before it
    TriggerableType type = TriggerableType::Movable;
    // For Tutorial: the move asked for and which marker this is.
    Direction direction = Direction::None;
    TriggerableTutorialController::TutorialTriggerType tutorialTriggerType =
        TriggerableTutorialController::TutorialTriggerType::Start;

    // Calls OnTrigger on the triggered model below the placeholder.
    void Trigger();

    // "Movable", "Booster", ... as the models are named; empty for a value outside the kinds.
    static std::string_view KindName(TriggerableType kind);

protected:
    void Start() override;

private:
    engine::GameObject* MakeModel(ThemeZone& zone) const;
    void AddTrigger(std::string_view triggerName, const glm::vec3& size, const glm::vec3& position);
    void AddTriggerOfKind();
};
