/*
 * Maps a screen's name to a Kind and opens that screen with sample contents. Parse and Names read
 * the same table, so the accepted names and the listed ones agree; Open then sends each Kind to
 * the screen's own opening function or loads its scene additively. Some samples go through live
 * game objects, such as the hub, when these exist.
 */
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
#include "game/shop/DailyFreeCoinShop.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/RewardPopup.h"
#include "game/shop/Shop.h"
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

// A new Kind needs a row here and a case in Open. The array size must match the rows: too many do
// not compile, while too few leave blank entries that pair an empty name with the first Kind.
constexpr std::array<std::pair<std::string_view, Kind>, 15> k_Names = {{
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
    {"dressing-room", Kind::DressingRoom},
    {"shop", Kind::Shop},
    {"daily-reward", Kind::DailyReward},
    {"leaderboard", Kind::Leaderboard},
}};

// Looks the text up at the time of the call, so a sample appears in the language then in use.
std::string Text(Key key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}

void OpenUnlock()
{
    CustomizablePopup::UnlockButtonConfiguration unlock;
    unlock.title = Text(Key::EARNED);
    unlock.unlockSprite.texture =
        engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/ui/star.png");
    unlock.unlockButtonText = Text(Key::OK);
    // The sample's button only dismisses the popup; no unlock is carried out by this callback.
    unlock.unlockButtonCallback = &CustomizablePopup::DismissPopup;
    CustomizablePopup::Open(std::move(unlock));
}
// As the hub's control opens it, the hub hidden underneath (the garage's middle is open onto its studio).
void OpenOverTheHub(void (LoadoutState::*open)(), Scenes scene)
{
    // The member pointer lets the garage and the dressing room share this path, each with its own
    // method of the hub.
    if (auto* hub = engine::SceneManager::FindObjectOfType<LoadoutState>())
    {
        (hub->*open)();
        return;
    }
    // With no hub to ask, the scene is added directly over whatever is loaded.
    engine::SceneManager::LoadScene(ExtensionMethods::GetName(scene), engine::LoadSceneMode::Additive);
}
} // namespace

// The match is exact, including case: "shop" is found, "Shop" gives nullopt, which leaves the
// caller to handle an unknown name.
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
        // The separator goes before every name but the first, so the list has no trailing comma.
        names += (names.empty() ? "" : ", ") + std::string(entry.first);
    }
    return names;
}

// Each case returns by itself and there is no default, so a compiler that warns about unhandled
// enum values can point out a Kind without a case.
void ScreenSamples::Open(Kind kind)
{
    switch (kind)
    {
    case Kind::QuitPrompt:
        UINavigationController::PromptForQuitApplication();
        return;
    case Kind::Notice:
        RewardPopup::ShowEarned(DailyFreeCoinShop::coin, Key::SHOP_COIN);
        return;
    case Kind::Choice:
        RateMeController::Instance()->ShowManualPopup();
        return;
    case Kind::Unlock:
        OpenUnlock();
        return;
    case Kind::ParentalGate:
        // The result is ignored: if the setting holds no usable address, OpenLink logs it and no
        // gate appears.
        ParentalGate::OpenLink("websiteUrl", "terms/");
        return;
    case Kind::InputBlocker:
        InputBlocker::Open();
        return;
    case Kind::NoInternet:
        // The callback given here just dismisses the popup.
        NoInternetPopup::Open(&CustomizablePopup::DismissPopup);
        return;
    case Kind::UpdatePrompt:
        // The empty callback makes the sample do nothing when the prompt calls back.
        UpdatePrompt::Open(AppUpdateType::Immediate, [] {});
        return;
    case Kind::Settings:
        SettingPopup::Open();
        return;
    case Kind::TestRoom:
        KonamiRoomController::Open();
        return;
    case Kind::Garage:
        OpenOverTheHub(&LoadoutState::OpenGarage, Scenes::Garage);
        return;
    case Kind::DressingRoom:
        OpenOverTheHub(&LoadoutState::OpenDressingRoom, Scenes::DressingRoom);
        return;
    case Kind::Shop:
        engine::SceneManager::LoadScene(Shop::shopScene, engine::LoadSceneMode::Additive);
        return;
    case Kind::DailyReward:
        // The cycle is checked before the scene is requested, so the screen starts from the record
        // as the check leaves it.
        DailyRewardController::CheckCycle();
        DailyRewardController::OpenScene();
        return;
    case Kind::Leaderboard:
        engine::SceneManager::LoadScene(ExtensionMethods::GetName(Scenes::Leaderboard),
                                        engine::LoadSceneMode::Additive);
        return;
    }
}
