/*
 * Teaches the engine's asset factories to build the game's small widgets from a layout. Register()
 * ties each kind name to a function that receives the object being built and a reader over the
 * entry's fields; the function adds the component and fills it from those fields. References come
 * either from the same object, through OwnWidget, or from the objects the entry names, through
 * ScreenFields. A lookup on the same object finds only components added so far, so the order of a
 * layout's entries matters.
 */
#include "game/ui/WidgetAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/UiComponentFactories.h"
#include "engine/ui/EventTrigger.h"
#include "game/leaderboard/LeaderboardAssetFactories.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/BestScoreMessage.h"
#include "game/ui/ButtonBounce.h"
#include "game/ui/CoinsAndGemsTopBarController.h"
#include "game/ui/MultiplierPanel.h"
#include "game/ui/PointerDownAnimated.h"
#include "game/ui/ScreenFields.h"
#include "game/ui/ShineUI.h"

using engine::AssetReader;
using engine::GameObject;

namespace
{
// The component the widget works on must come before it on its object.
template <class T> T* OwnWidget(GameObject& object, const AssetReader& fields, std::string_view kind)
{
    T* widget = object.GetComponent<T>();
    if (widget == nullptr)
    {
        // The message names the object and the kind it lacks, e.g. "the object 'Play' needs a
        // Button before this component".
        fields.Error("the object '" + object.name() + "' needs a " + std::string(kind) +
                     " before this component");
    }
    return widget;
}

void ReadBestScoreMessage(GameObject& object, AssetReader& fields)
{
    auto* message = object.AddComponent<BestScoreMessage>();
    // The text is the one on the message's own object, so the layout gives no path for it.
    message->tmp_text = OwnWidget<engine::Text>(object, fields, "Text");
    message->leaderboardDatabase = LeaderboardAssetFactories::Database(fields, "leaderboardDatabase");
}

void ReadMultiplierPanel(GameObject& object, AssetReader& fields)
{
    auto* panel = object.AddComponent<MultiplierPanel>();
    panel->multiplierText = ScreenFields::TextAt(fields, "multiplierText");
    // The best score line is optional: without the key TextAt is not called and the field keeps
    // the value the panel was built with.
    if (fields.Has("bestScoreText"))
    {
        panel->bestScoreText = ScreenFields::TextAt(fields, "bestScoreText");
    }
}

void ReadTopBar(GameObject& object, AssetReader& fields)
{
    auto* bar = object.AddComponent<CoinsAndGemsTopBarController>();
    bar->coinsLabel = ScreenFields::TextAt(fields, "coinsLabel");
    bar->gemsLabel = ScreenFields::TextAt(fields, "gemsLabel");
}

void ReadShine(GameObject& object, AssetReader& fields)
{
    auto* shine = object.AddComponent<ShineUI>();
    shine->glint = ScreenFields::Widget<engine::RectTransform>(fields, "glint", "RectTransform");
    // Each number passes its present value as the fallback, so the defaults live in ShineUI alone
    // and an entry lists just the ones it changes.
    shine->minPosition = fields.Float("minPosition", shine->minPosition);
    shine->maxPosition = fields.Float("maxPosition", shine->maxPosition);
    shine->speed = fields.Float("speed", shine->speed);
    shine->waitTime = fields.Float("waitTime", shine->waitTime);
}

void ReadPointerDownAnimated(GameObject& object, AssetReader&)
{
    // Its pop listens to the touch-down entry, the first of the object's event trigger.
    auto* trigger = object.GetComponent<engine::EventTrigger>();
    // A trigger the layout has already put on the object is reused, which keeps its entries.
    if (trigger == nullptr)
    {
        trigger = object.AddComponent<engine::EventTrigger>();
    }
    if (trigger->triggers().empty())
    {
        trigger->AddEntry(engine::EventTriggerType::PointerDown);
    }
    // Added last, so the trigger and its first entry already exist when this component starts up.
    object.AddComponent<PointerDownAnimated>();
}
} // namespace

void WidgetAssetFactories::Register()
{
    using engine::AssetFactories;
    // The string is what a layout writes as "component", so renaming it breaks the layouts that
    // use it.
    AssetFactories::RegisterComponent("BestScoreMessage", ReadBestScoreMessage);
    AssetFactories::RegisterComponent("MultiplierPanel", ReadMultiplierPanel);
    AssetFactories::RegisterComponent("CoinsAndGemsTopBarController", ReadTopBar);
    AssetFactories::RegisterComponent("ShineUI", ReadShine);
    AssetFactories::RegisterComponent("AnimatedButton",
                                      [](GameObject& object, AssetReader& fields) {
                                          // The new component goes through the engine's own button
                                          // reader, so the entry takes the same fields as a plain
                                          // "Button".
                                          engine::UiComponentFactories::ReadButton(
                                              object, *object.AddComponent<AnimatedButton>(), fields);
                                      });
    AssetFactories::RegisterComponent("ButtonBounce",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          // The button is looked up before anything is added, so
                                          // an object without one gets the error and no
                                          // ButtonBounce.
                                          if (OwnWidget<engine::Button>(object, fields, "Button") != nullptr)
                                          {
                                              object.AddComponent<ButtonBounce>();
                                          }
                                      });
    AssetFactories::RegisterComponent("PointerDownAnimated", ReadPointerDownAnimated);
}
