/*
 * Gives the asset loader its readers for triggerable track objects: the placeholder that marks
 * where one belongs, the booster, movable, falling, tunnel and tutorial components, and the
 * transition screen obstacle. Register ties each component name to a reader, which adds the
 * component to the object and then fills it from the description. Defaults mostly come from the
 * freshly added component itself, so it has to be added before its fields are read. Wrong values
 * are reported through the reader and the component stays on the object.
 */
#include "game/track/loading/TriggerableAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/catalogue/TrackEnumNames.h"
#include "game/track/placeholders/TransitionScreenObstacle.h"
#include "game/track/placeholders/TriggerableBoosterController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/TriggerableFallFromSkyController.h"
#include "game/track/placeholders/TriggerableMovableController.h"
#include "game/track/placeholders/TriggerableTunnelController.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/run/SegmentController.h"
#include "game/ui/TutorialUI.h"

#include <array>
#include <string_view>
#include <utility>

namespace
{
using engine::AssetReader;
using engine::GameObject;
using Marker = TriggerableTutorialController::TutorialTriggerType;

// The names accepted in a placeholder's "type" field. The array size has to match the number of
// entries: a larger one would compile and add an entry with an empty name.
constexpr std::array<std::pair<std::string_view, TriggerableType>, 5> k_Kinds = {
    {{"Movable", TriggerableType::Movable},
     {"Booster", TriggerableType::Booster},
     {"Tunnel", TriggerableType::Tunnel},
     {"FallFromSky", TriggerableType::FallFromSky},
     {"Tutorial", TriggerableType::Tutorial}}};
constexpr std::array<std::pair<std::string_view, Marker>, 3> k_Markers = {
    {{"Start", Marker::Start}, {"Action", Marker::Action}, {"End", Marker::End}}};

// Reads the same fields for every kind of placeholder, including those that only matter to
// tutorial markers, and checks their combination at the end.
void ReadPlaceholder(GameObject& object, AssetReader& fields)
{
    auto* placeholder = object.AddComponent<TriggerableController>();
    placeholder->type = fields.Enum("type", TriggerableType::Movable, TrackEnumNames::Names(k_Kinds));
    placeholder->triggerDistance = fields.Float("triggerDistance", placeholder->triggerDistance);
    placeholder->direction =
        fields.Enum("direction", Direction::None, TrackEnumNames::Names(TrackEnumNames::k_Direction));
    placeholder->tutorialTriggerType =
        fields.Enum("tutorialTriggerType", Marker::Start, TrackEnumNames::Names(k_Markers));
    // Direction defaults to None, so an Action marker that omits it would ask for no move at all.
    // Start and End markers, and the other kinds, may leave it out.
    if (placeholder->type == TriggerableType::Tutorial &&
        placeholder->tutorialTriggerType == Marker::Action && placeholder->direction == Direction::None)
    {
        fields.Error("direction", "an Action marker needs the move it asks for: Left, Right, Up or Down");
    }
}

// Needs the object that falls; the renderer is optional.
void ReadFallFromSky(GameObject& object, AssetReader& fields)
{
    auto* falling = object.AddComponent<TriggerableFallFromSkyController>();
    if (fields.Require("obstacle"))
    {
        falling->obstacle = fields.ObjectAt("obstacle");
    }
    if (fields.Has("meshRenderer"))
    {
        // The field names an object, and the renderer is taken from it. If the object has none,
        // the error is reported and null is stored; if the field is absent, the member is not
        // touched.
        GameObject* part = fields.ObjectAt("meshRenderer");
        auto* renderer = part != nullptr ? part->GetComponent<engine::MeshRenderer>() : nullptr;
        if (part != nullptr && renderer == nullptr)
        {
            fields.Error("meshRenderer", "'" + part->name() + "' has no renderer (name a part of a model)");
        }
        falling->meshRenderer = renderer;
    }
    falling->height = fields.Float("height", falling->height);
    falling->fallTime = fields.Float("fallTime", falling->fallTime);
}

// Connects a tutorial marker to the hint it shows, either a named one or one made for it.
void ReadTutorialMarker(GameObject& object, AssetReader& fields)
{
    auto* marker = object.AddComponent<TriggerableTutorialController>();
    GameObject* hintObject = fields.Has("tutorialUI") ? fields.ObjectAt("tutorialUI") : nullptr;
    TutorialUI* hint = hintObject != nullptr ? hintObject->GetComponent<TutorialUI>() : nullptr;
    if (hintObject != nullptr && hint == nullptr)
    {
        fields.Error("tutorialUI", "'" + hintObject->name() + "' has no TutorialUI");
    }
    // Covers both a missing field and a named object without the component. CreateHint returns a
    // reference, so the marker ends up with a hint in every case.
    marker->tutorialUI = hint != nullptr ? hint : &TutorialUI::CreateHint(object.transform());
}
} // namespace

void TriggerableAssetFactories::Register()
{
    using engine::AssetFactories;
    AssetFactories::RegisterComponent("TriggerableController", ReadPlaceholder);
    // The short key and the component name are also what RecordSlots in TrackAssetFactories.cpp
    // searches for when it records a lane as Triggerable, so they must change together.
    AssetFactories::RegisterShorthand("triggerable", {"TriggerableController", "type", "Triggerable"});
    AssetFactories::RegisterComponent("TriggerableBoosterController",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* booster = object.AddComponent<TriggerableBoosterController>();
                                          booster->powerBoost = fields.Int("powerBoost", booster->powerBoost);
                                          booster->time = fields.Float("time", booster->time);
                                      });
    // This component takes no settings, so its reader ignores the description.
    AssetFactories::RegisterComponent("TriggerableMovableController", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<TriggerableMovableController>(); });
    AssetFactories::RegisterComponent("TriggerableFallFromSkyController", ReadFallFromSky);
    AssetFactories::RegisterComponent("TriggerableTunnelController", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<TriggerableTunnelController>(); });
    AssetFactories::RegisterComponent("TriggerableTutorialController", ReadTutorialMarker);
    AssetFactories::RegisterComponent("TransitionScreenObstacle",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          auto* obstacle = object.AddComponent<TransitionScreenObstacle>();
                                          obstacle->obstacleReference = fields.ObjectAt("obstacleReference");
                                          const int lane = fields.Int("lane", obstacle->lane);
                                          // Lanes count from 0, so the number of lanes is itself
                                          // out of range. A bad value is reported and the
                                          // component keeps its initial lane, while the obstacle
                                          // reference read before stays set. The message spells
                                          // out 0 to 2 and has to follow if numberOfLanes changes.
                                          if (lane < 0 || lane >= SegmentController::numberOfLanes)
                                          {
                                              fields.Error("lane",
                                                           "expected a lane from 0 (left) to 2 (right)");
                                              return;
                                          }
                                          obstacle->lane = lane;
                                      });
}
