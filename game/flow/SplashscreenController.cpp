/*
 * Binds the layout's controls, then walks the player through age and terms until the next scene
 * can load. NavigateToNextScreen is the hub: it stops at the age panel while no age is collected,
 * and the panels' callbacks store their answer and call it again. Once an age is there it settles
 * the privacy choices, starts the ads and loads the scene, in that order.
 */
#include "game/flow/SplashscreenController.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ads/AdsGeneralManager.h"
#include "game/persistence/PlayerPrivacySettings.h"
#include "game/persistence/SaveManager.h"
#include "game/services/PrivacyStartup.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/ScreenWidgets.h"

void SplashscreenController::Start()
{
    // Bound before navigating, so a panel that navigation shows already has working buttons.
    // Without a layout nothing is bound, but navigation still goes ahead.
    BindOperations();
    if (navigateOnStart)
    {
        SaveManager::Create();
        NavigateToNextScreen();
    }
}

void SplashscreenController::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    for (int digit = 0; digit <= 9; ++digit)
    {
        // The digit is captured by value: the loop variable is gone by the time a button is
        // pressed.
        layout->Bind("Digit" + std::to_string(digit), [this, digit] { NumberPadCallback(digit); });
    }
    layout->Bind("AgeCancel", [this] { NumberPadCancel(); });
    layout->Bind("AgeOk", [this] { AgeOkButtonCallback(); });
    layout->Bind("AcceptTerms", [this] { PrivacyButtonCallback(true); });
    layout->Bind("DeclineTerms", [this] { PrivacyButtonCallback(false); });
    layout->Bind("TermsLink", [this] { TermsLinkButtonCallback(); });
    layout->Bind("PrivacyLink", [this] { PrivacyLinkButtonCallback(); });
}

void SplashscreenController::NavigateToNextScreen()
{
    PrivacyStartup::RecordAge();
    if (!PlayerPrivacySettings::IsAgeCollected())
    {
        ScreenWidgets::Show(agePanel, true);
        return;
    }
    // Comes before the ads layer starts, so that the consent settings are already in place when it
    // does.
    DecideByAge(PlayerPrivacySettings::Age());
    AdsGeneralManager::Instance()->Initialize();
    ScreenWidgets::Show(agePanel, false);
    ScreenWidgets::Show(privacyPanel, false);
    ScreenWidgets::Show(loadingScreen, true);
    engine::SceneManager::LoadSceneAsync(START_SCENE, engine::LoadSceneMode::Single);
}

// Below the age of consent the terms answer isn't consulted at all. From that age on, declined
// terms ask for non-personalized ads and limited tracking; accepted terms leave the ads setting
// untouched and turn full tracking on.
void SplashscreenController::DecideByAge(int playerAge)
{
    if (playerAge < PlayerPrivacySettings::AgeOfConsentGDPR)
    {
        PrivacyStartup::DecideForChild(playerAge);
        return;
    }
    if (!PlayerPrivacySettings::TermsAccepted())
    {
        PlayerPrivacySettings::SetNonPersonalizedAdsSetting("1");
    }
    AnalyticsController::EnableAnalyticsWithLimitedTracking(!PlayerPrivacySettings::TermsAccepted());
}

void SplashscreenController::AgeOkButtonCallback()
{
    if (age.empty())
    {
        return;
    }
    // The pad adds only digits and at most k_MaxAgeDigits of them, so the text converts without
    // failing, to 0 to 99; "07" gives 7.
    const int entered = std::stoi(age);
    // Set before navigating, which would otherwise show the age panel again.
    PlayerPrivacySettings::SetIsAgeCollected(true);
    PlayerPrivacySettings::SetAge(entered);
    if (entered < PlayerPrivacySettings::AgeOfConsentGDPR)
    {
        NavigateToNextScreen();
        return;
    }
    // An adult isn't sent on yet: PrivacyButtonCallback continues once the terms are answered,
    // either way.
    ScreenWidgets::Show(agePanel, false);
    ScreenWidgets::Show(privacyPanel, true);
}

void SplashscreenController::PrivacyButtonCallback(bool acceptanceState)
{
    PlayerPrivacySettings::SetTermsAccepted(acceptanceState);
    NavigateToNextScreen();
}

void SplashscreenController::TermsLinkButtonCallback()
{
    ParentalGate::OpenLink("websiteUrl", TERMS_LINK);
}

void SplashscreenController::PrivacyLinkButtonCallback()
{
    ParentalGate::OpenLink("websiteUrl", PRIVACY_LINK);
}

void SplashscreenController::NumberPadCallback(int number)
{
    // With two digits entered, further presses are ignored until NumberPadCancel empties the text.
    if (age.size() >= k_MaxAgeDigits)
    {
        return;
    }
    age += static_cast<char>('0' + number);
    ScreenWidgets::SetText(ageField, age);
}

void SplashscreenController::NumberPadCancel()
{
    age.clear();
    ScreenWidgets::SetText(ageField, k_EmptyAge);
}
