// The main scene's screens: each state's layout carries the state itself, so the GameManager is built after
// them and enters the hub when it is enabled.
#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/dressing/CompositionController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadoutState.h"
#include "game/track/run/TrackManager.h"
#include "game/ui/MissionUI.h"
#include "game/ui/ScreenAssets.h"
#include "game/vehicle/FerroKonami.h"

namespace
{
// Looks for the controller on the layout's root only, not on its children. Returns null both when
// the layout gives no root and when the root lacks the controller; only the second case is logged
// here, so callers must check.
template <class T> T* ScreenWith(const std::string& layout)
{
    engine::GameObject* root = ScreenAssets::Instantiate(layout);
    T* controller = root != nullptr ? root->GetComponent<T>() : nullptr;
    if (root != nullptr && controller == nullptr)
    {
        engine::Log::Error("MainScene: the screen " + layout + " has no controller of the expected kind");
    }
    return controller;
}
} // namespace

void MainScene::BuildStates(TrackManager& track, const HubScenery& scenery, engine::GameObject& gameCamera)
{
    auto* hub = ScreenWith<LoadoutState>("Hub");
    auto* run = ScreenWith<GameState>("RunHud");
    auto* results = ScreenWith<GameOverState>("Results");
    auto* missions = ScreenWith<MissionUI>("Missions");
    auto* loading = ScreenWith<LoadingScreen>("LoadingScreen");
    // The loading cover is left out of this check: without it the hub simply gets a null pointer.
    // If one of the other four is missing, no GameManager is created and no state is entered.
    if (hub == nullptr || run == nullptr || results == nullptr || missions == nullptr)
    {
        return;
    }
    missions->gameObject().SetActive(false);
    missions->gameOverState = results;
    hub->missionPopup = missions;
    hub->loadingScreen = loading;
    hub->composition = scenery.composition;
    hub->compositionCamera = scenery.camera;
    hub->gameCamera = &gameCamera;
    if (scenery.swipeDetector != nullptr)
    {
        // The callback keeps a Ref and looks the hub up each time, so a code entered after the hub
        // is gone does nothing.
        scenery.swipeDetector->OnKonamiEntered = [hub = engine::Ref<LoadoutState>(hub)]
        {
            if (LoadoutState* state = hub.Get())
            {
                state->OpenKonamiCode();
            }
        };
    }
    run->trackManager = &track;
    results->trackManager = &track;
    results->missionPopup = missions;
    // The hub's canvas is not in this list, as the hub is the state entered first.
    for (engine::GameObject* display : {run->canvas.Get(), results->canvas.Get()})
    {
        if (display != nullptr)
        {
            display->SetActive(false);
        }
    }
    // Comes last, so the links between the screens are in place before the states are handed over.
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->states = {hub, run, results};
}
