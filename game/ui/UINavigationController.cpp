/*
 * Seeds the shared back-action stack with a quit prompt, a two-button popup with localized texts
 * whose callbacks quit or dismiss.
 */
#include "game/ui/UINavigationController.h"

#include "engine/platform/Application.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/CustomizablePopup.h"

void UINavigationController::Awake()
{
    actionStack.AddAction(&UINavigationController::PromptForQuitApplication);
}

void UINavigationController::PromptForQuitApplication()
{
    using Key = LocalizationController::LOCALIZED_STRINGS;
    // The instance is dereferenced at once, so the localization controller must exist before the
    // back key can reach this prompt.
    const LocalizationController& texts = *LocalizationController::Instance();
    CustomizablePopup::DoubleButtonConfiguration prompt;
    prompt.title = texts.GetLocalizedStringByKey(Key::QUIT_TITLE);
    prompt.body = texts.GetLocalizedStringByKey(Key::QUIT_BODY);
    prompt.doubleButton1Text = texts.GetLocalizedStringByKey(Key::YES);
    // Both callbacks are plain functions bound to no object, so the prompt does not depend on the
    // component that registered it.
    prompt.doubleButton1Callback = &UINavigationController::QuitApplication;
    prompt.doubleButton2Text = texts.GetLocalizedStringByKey(Key::NO);
    prompt.doubleButton2Callback = &CustomizablePopup::DismissPopup;
    CustomizablePopup::Open(std::move(prompt));
}

void UINavigationController::QuitApplication()
{
    engine::Application::Quit();
}
