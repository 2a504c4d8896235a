#include "game/ui/ScreenSamples.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/Scenes.h"
#include "game/localization/LocalizationController.h"
#include "game/services/connectivity/NoInternetPopup.h"
#include "game/services/update/RateMeController.h"
#include "game/services/update/UpdatePrompt.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/KonamiRoomController.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UINavigationController.h"
#include "game/util/ExtensionMethods.h"

#include <array>
#include <utility>

namespace
{
using Kind = ScreenSamples::Kind;
using Key = LocalizationController::LOCALIZED_STRINGS;

constexpr std::array<std::pair<std::string_view, Kind>, 11> k_Names = {{
    {"quit-prompt", Kind::QuitPrompt},
    {"notice", Kind::Notice},
    {"choice", Kind::Choice},
    {"unlock", Kind::Unlock},
    {"parental-gate", Kind::ParentalGate},
    {"input-blocker", Kind::InputBlocker},
    {"no-internet", Kind::NoInternet},
    {"update-prompt", Kind::UpdatePrompt},
    {"settings", Kind::Settings},
    {"test-room", Kind::TestRoom},
    {"garage", Kind::Garage},
}};

std::string Text(Key key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}

// The shop's free coins collected.
void OpenNotice()
{
    CustomizablePopup::SingleButtonConfiguration notice;
    notice.title = Text(Key::GREAT);
    notice.body = Text(Key::EARNED) + "\n300 " + Text(Key::SHOP_COIN);
    notice.singleButton1Text = Text(Key::OK);
    notice.singleButton1Callback = &CustomizablePopup::DismissPopup;
    CustomizablePopup::Open(std::move(notice));
}

void OpenUnlock()
{
    CustomizablePopup::UnlockButtonConfiguration unlock;
    unlock.title = Text(Key::EARNED);
    unlock.unlockSprite.texture =
        engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/ui/star.png");
    unlock.unlockButtonText = Text(Key::OK);
    unlock.unlockButtonCallback = &CustomizablePopup::DismissPopup;
    CustomizablePopup::Open(std::move(unlock));
}
// The hub's way, which hides the hub: the garage's middle is open onto its studio.
void OpenGarage()
{
    if (LoadoutState* hub = engine::SceneManager::FindObjectOfType<LoadoutState>(true))
    {
        hub->OpenGarage();
        return;
    }
    engine::SceneManager::LoadScene(ExtensionMethods::GetName(Scenes::Garage),
                                    engine::LoadSceneMode::Additive);
}
} // namespace

std::optional<ScreenSamples::Kind> ScreenSamples::Parse(std::string_view name)
{
    for (const auto& [candidate, kind] : k_Names)
    {
        if (candidate == name)
        {
            return kind;
        }
    }
    return std::nullopt;
}

std::string ScreenSamples::Names()
{
    std::string names;
    for (const auto& entry : k_Names)
    {
        names += (names.empty() ? "" : ", ") + std::string(entry.first);
    }
    return names;
}

void ScreenSamples::Open(Kind kind)
{
    switch (kind)
    {
    case Kind::QuitPrompt:
        UINavigationController::PromptForQuitApplication();
        return;
    case Kind::Notice:
        OpenNotice();
        return;
    case Kind::Choice:
        RateMeController::Instance()->ShowManualPopup();
        return;
    case Kind::Unlock:
        OpenUnlock();
        return;
    case Kind::ParentalGate:
        ParentalGate::OpenLink("websiteUrl", "terms/");
        return;
    case Kind::InputBlocker:
        InputBlocker::Open();
        return;
    case Kind::NoInternet:
        NoInternetPopup::Open(&CustomizablePopup::DismissPopup);
        return;
    case Kind::UpdatePrompt:
        UpdatePrompt::Open(AppUpdateType::Immediate, [] {});
        return;
    case Kind::Settings:
        SettingPopup::Open();
        return;
    case Kind::TestRoom:
        KonamiRoomController::Open();
        return;
    case Kind::Garage:
        OpenGarage();
        return;
    }
}
