/*
 * Fills a single-button popup with localized title, body and button texts and hands it to
 * CustomizablePopup, moving the caller's callback into its configuration.
 */
#include "game/services/connectivity/NoInternetPopup.h"

#include "engine/core/SceneManager.h"
#include "game/flow/Scenes.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/CustomizablePopup.h"
#include "game/util/ExtensionMethods.h"

void NoInternetPopup::Open(std::function<void()> buttonCallback)
{
    // With the popup's scene already loaded this returns before using buttonCallback, so the
    // callback is dropped and never runs; a caller cannot count on it being called.
    if (engine::SceneManager::IsSceneLoaded(ExtensionMethods::GetName(Scenes::CustomizablePopup)))
    {
        return;
    }
    using Key = LocalizationController::LOCALIZED_STRINGS;
    const LocalizationController& texts = *LocalizationController::Instance();
    CustomizablePopup::SingleButtonConfiguration configuration;
    configuration.title = texts.GetLocalizedStringByKey(Key::ERROR_TITLE);
    configuration.body = texts.GetLocalizedStringByKey(Key::NO_INTERNET);
    configuration.singleButton1Text = texts.GetLocalizedStringByKey(Key::BACK);
    configuration.singleButton1Callback = std::move(buttonCallback);
    CustomizablePopup::Open(std::move(configuration));
}
