/*
 * Registers three scenes by name and builds each by instantiating the layout that bears the same
 * name. Two names are derived from Scenes values through GetName and the third is the
 * ParentalGate's own constant. Renaming one therefore changes the registered name and the expected
 * layout together, and the layout in content must follow.
 */
#include "game/scenes/PopupScenes.h"

#include "engine/core/SceneManager.h"
#include "game/flow/Scenes.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenAssets.h"
#include "game/util/ExtensionMethods.h"

void PopupScenes::RegisterAll()
{
    engine::SceneManager::RegisterScene(ExtensionMethods::GetName(Scenes::CustomizablePopup),
                                        &PopupScenes::BuildCustomizablePopup);
    engine::SceneManager::RegisterScene(ExtensionMethods::GetName(Scenes::InputBlocker),
                                        &PopupScenes::BuildInputBlocker);
    engine::SceneManager::RegisterScene(std::string(ParentalGate::k_SceneName),
                                        &PopupScenes::BuildParentalGate);
}

void PopupScenes::BuildCustomizablePopup(engine::Scene&)
{
    ScreenAssets::Instantiate(ExtensionMethods::GetName(Scenes::CustomizablePopup));
}

void PopupScenes::BuildInputBlocker(engine::Scene&)
{
    ScreenAssets::Instantiate(ExtensionMethods::GetName(Scenes::InputBlocker));
}

void PopupScenes::BuildParentalGate(engine::Scene&)
{
    ScreenAssets::Instantiate(std::string(ParentalGate::k_SceneName));
}
