/*
 * Maps the component names used in layouts to functions that build those components. Each reader
 * adds one component to the object it is given and fills the public fields from the layout's
 * values; Register hands the readers to AssetFactories. The keys are spelled like the members they
 * fill, but they are plain strings: renaming a member does not rename its key, and the compiler
 * can't notice a mismatch.
 */
#include "game/flow/FlowAssetFactories.h"

#include "engine/assets/AssetFactories.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/SplashscreenController.h"
#include "game/shop/TimedRewardedAdController.h"
#include "game/ui/BestScoreMessage.h"
#include "game/ui/MissionUI.h"
#include "game/ui/MultiplierPanel.h"
#include "game/ui/ScreenFields.h"
#include "game/ui/TimeBar.h"
#include "game/vehicle/PowerupIcon.h"

using engine::AssetReader;
using engine::GameObject;

namespace
{
using Fields = ScreenFields;

void ReadSplash(GameObject& object, AssetReader& fields)
{
    auto* splash = object.AddComponent<SplashscreenController>();
    splash->agePanel = Fields::Object(fields, "agePanel");
    splash->privacyPanel = Fields::Object(fields, "privacyPanel");
    splash->ageField = Fields::TextAt(fields, "ageField");
    splash->loadingScreen = Fields::Object(fields, "loadingScreen");
}

// The widget lookups give the component type twice, as a template argument and as text. The
// compiler checks only the first, so both have to be changed together.
void ReadHub(GameObject& object, AssetReader& fields)
{
    auto* hub = object.AddComponent<LoadoutState>();
    hub->inventoryCanvas = Fields::Object(fields, "inventoryCanvas");
    hub->runButton = Fields::ButtonAt(fields, "runButton");
    hub->assistBadge = Fields::Object(fields, "assistBadge");
    hub->calmRoadBadge = Fields::Object(fields, "calmRoadBadge");
    hub->learnerSpeedBadge = Fields::Object(fields, "learnerSpeedBadge");
    hub->dailyRewardController = Fields::Widget<TimedRewardedAdController>(fields, "dailyRewardController",
                                                                           "TimedRewardedAdController");
    hub->multiplierPanel = Fields::Widget<MultiplierPanel>(fields, "multiplierPanel", "MultiplierPanel");
    hub->weeklyBestText = Fields::TextAt(fields, "weeklyBestText");
    // The elements keep the order of the layout's list, so an index into ftueElements is an index
    // into that list.
    for (GameObject* element : fields.ObjectsAt("ftueElements"))
    {
        hub->ftueElements.emplace_back(element);
    }
}

void ReadRun(GameObject& object, AssetReader& fields)
{
    auto* run = object.AddComponent<GameState>();
    run->canvas = Fields::Object(fields, "canvas");
    run->wholeUI = Fields::Object(fields, "wholeUI");
    run->pauseMenu = Fields::Object(fields, "pauseMenu");
    run->gameOverPopup = Fields::Object(fields, "gameOverPopup");
    run->pauseButton = Fields::Object(fields, "pauseButton");
    run->adButton = Fields::Object(fields, "adButton");
    run->powerupZone = Fields::Object(fields, "powerupZone");
    run->coinText = Fields::TextAt(fields, "coinText");
    run->premiumText = Fields::TextAt(fields, "premiumText");
    run->scoreText = Fields::TextAt(fields, "scoreText");
    run->multiplierText = Fields::TextAt(fields, "multiplierText");
    run->countdownText = Fields::TextAt(fields, "countdownText");
    run->premiumForLifeButton = Fields::ButtonAt(fields, "premiumForLifeButton");
    run->premiumCurrencyOwned = Fields::TextAt(fields, "premiumCurrencyOwned");
    run->premiumCurrencyReviveCost = Fields::TextAt(fields, "premiumCurrencyReviveCost");
    run->timeBar = Fields::Widget<TimeBar>(fields, "timeBar", "TimeBar");
    run->bestScoreMessage = Fields::Widget<BestScoreMessage>(fields, "bestScoreMessage", "BestScoreMessage");
    // The second argument is the value for a layout that leaves the key out, so such a run screen
    // gets 5.
    run->maxNumberOfConsecutiveAdsToRespawn = fields.Int("maxNumberOfConsecutiveAdsToRespawn", 5);
    run->powerupIconTemplate = Fields::Widget<PowerupIcon>(fields, "powerupIconTemplate", "PowerupIcon");
}

// The run's powerupIconTemplate refers to a component of this type, so a change to these fields
// also concerns the run screen's layout.
void ReadPowerupIcon(GameObject& object, AssetReader& fields)
{
    auto* icon = object.AddComponent<PowerupIcon>();
    icon->icon = Fields::ImageAt(fields, "icon");
    icon->fill = Fields::ImageAt(fields, "fill");
    icon->remaining = Fields::TextAt(fields, "remaining");
}

// Fills only what the layout holds. GameOverState also uses a track manager and a mission popup,
// which are not set here; its code checks both for null before using them.
void ReadResults(GameObject& object, AssetReader& fields)
{
    auto* results = object.AddComponent<GameOverState>();
    results->canvas = Fields::Object(fields, "canvas");
    results->canvasGameOver = Fields::Object(fields, "canvasGameOver");
    results->coinsText = Fields::TextAt(fields, "coinsText");
    results->premiumText = Fields::TextAt(fields, "premiumText");
    results->distanceText = Fields::TextAt(fields, "distanceText");
    results->bestScoreMarker = Fields::Object(fields, "bestScoreMarker");
    // These three belong together: on entering, the results state moves the garage button under
    // the tutorial layer while onboarding and under the bottom container otherwise.
    results->bottomButtonsContainer = Fields::Object(fields, "bottomButtonsContainer");
    results->garageButton = Fields::Object(fields, "garageButton");
    results->tutorialLayer = Fields::Object(fields, "tutorialLayer");
    results->adsRewardedSection = Fields::Object(fields, "adsRewardedSection");
}

// Builds one MissionUI row from each listed object by looking up its parts by child name. An
// incomplete row is reported and left out, and reading goes on with the next one.
void ReadMissions(GameObject& object, AssetReader& fields)
{
    auto* missions = object.AddComponent<MissionUI>();
    missions->panel = Fields::Object(fields, "panel");
    const std::vector<GameObject*> rows = fields.ObjectsAt("rows");
    // A row left out leaves no gap: if the second of three is incomplete, missions->rows ends with
    // two entries, the first and the third, so its indices can differ from the layout's.
    for (GameObject* row : rows)
    {
        engine::Transform& place = row->transform();
        // Answers null for an absent child instead of failing, which lets the test below cover all
        // four parts with a single message.
        auto child = [&place](const char* name) -> GameObject*
        {
            engine::Transform* found = place.Find(name);
            return found != nullptr ? &found->gameObject() : nullptr;
        };
        GameObject* description = child("Description");
        GameObject* progress = child("Progress");
        GameObject* reward = child("Reward");
        // Has to come before the entry is built, because the three text parts are dereferenced
        // there.
        if (description == nullptr || progress == nullptr || reward == nullptr || child("Claim") == nullptr)
        {
            fields.Error("rows",
                         "the row '" + row->name() + "' needs Description, Progress, Reward and Claim");
            continue;
        }
        // The first three parts are stored as their Text components, while Claim is stored as the
        // object itself.
        missions->rows.push_back({description->GetComponent<engine::Text>(),
                                  progress->GetComponent<engine::Text>(),
                                  reward->GetComponent<engine::Text>(), child("Claim")});
    }
}

void ReadTimeBar(GameObject& object, AssetReader& fields)
{
    auto* bar = object.AddComponent<TimeBar>();
    bar->fill = Fields::ImageAt(fields, "fill");
    // Passing the bar's current value as the fallback keeps the default duration in TimeBar alone.
    bar->duration = fields.Float("duration", bar->duration);
}
} // namespace

// The strings are the names by which layouts ask for these components, so they must stay in step
// with the layouts even if a class is renamed.
void FlowAssetFactories::Register()
{
    using engine::AssetFactories;
    AssetFactories::RegisterComponent("SplashscreenController", ReadSplash);
    // This component has no layout fields, so the reader argument is ignored.
    AssetFactories::RegisterComponent("LoadingScreen", [](GameObject& object, AssetReader&)
                                      { object.AddComponent<LoadingScreen>(); });
    AssetFactories::RegisterComponent("LoadoutState", ReadHub);
    AssetFactories::RegisterComponent("GameState", ReadRun);
    AssetFactories::RegisterComponent("GameOverState", ReadResults);
    AssetFactories::RegisterComponent("MissionUI", ReadMissions);
    AssetFactories::RegisterComponent("TimeBar", ReadTimeBar);
    AssetFactories::RegisterComponent("PowerupIcon", ReadPowerupIcon);
}
