#pragma once
// The first scene's controller: makes sure the player record exists, decides the player's privacy settings,
// starts the ads layer and loads "Main" in place of the splash. Every start records the age as 10 first, so
// the age gate and the terms panel (both in the layout, working by touch and keys) are skipped.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

class SplashscreenController : public engine::Component
{
public:
    static constexpr const char* START_SCENE = "Main";
    // The pages of the product website (the setting "websiteUrl") the terms panel links to.
    static constexpr const char* TERMS_LINK = "terms/";
    static constexpr const char* PRIVACY_LINK = "privacy/";
    static constexpr const char* k_EmptyAge = "_ _";
    static constexpr size_t k_MaxAgeDigits = 2;

    // Scene values.
    engine::Ref<engine::GameObject> agePanel;
    engine::Ref<engine::GameObject> privacyPanel;
    engine::Ref<engine::Text> ageField;
    engine::Ref<engine::GameObject> loadingScreen;

    // Digits entered so far.
    std::string age;
    // Set by the splash scene: its start creates the record and goes on. A copy of the layout shown anywhere
    // else (the layout check) only binds its controls.
    bool navigateOnStart = false;

    void NavigateToNextScreen();
    void AgeOkButtonCallback();
    void PrivacyButtonCallback(bool acceptanceState);
    void TermsLinkButtonCallback();
    void PrivacyLinkButtonCallback();
    void NumberPadCallback(int number);
    void NumberPadCancel();

protected:
    void Start() override;

private:
    void BindOperations();
    static void DecideByAge(int playerAge);
};
