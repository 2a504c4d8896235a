/*
 * Drives a test screen that edits the live save record and can wipe the stored data. Start hides
 * the tools, hooks the password field and binds the layout's operations; a matching submission
 * then shows the tools. The toggles hold no state of their own: an operation flips a flag in the
 * save manager's cheats, and Update repaints the toggles from those flags every frame. The reset
 * asks through the double-button popup, and ResetApp copies a save file it finds before it deletes
 * anything.
 */
#include "game/ui/KonamiRoomController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLayout.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/ScreenWidgets.h"

#include <cstdio>
#include <system_error>

namespace
{
constexpr glm::vec4 k_OnColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 k_OffColor{0.5f, 0.5f, 0.5f, 1.0f};

// Looked up on each use and not cached; null while there is no save manager, in which case the
// toggles neither flip nor repaint.
PlayerCheats* Cheats()
{
    SaveManager* save = SaveManager::instance();
    return save != nullptr ? &save->playerCheats : nullptr;
}

void Flip(bool PlayerCheats::*flag)
{
    if (PlayerCheats* cheats = Cheats())
    {
        // The pointer to member picks the flag, so one helper serves the five toggles. Only the
        // record in memory changes; nothing here calls Save.
        cheats->*flag = !(cheats->*flag);
    }
}

void ShowFlag(const engine::Ref<engine::Button>& toggle, bool PlayerCheats::*flag)
{
    const engine::Button* button = toggle.Get();
    const PlayerCheats* cheats = Cheats();
    if (button == nullptr || cheats == nullptr)
    {
        return;
    }
    if (auto* image = button->GetComponent<engine::Image>())
    {
        image->SetColor(cheats->*flag ? k_OnColor : k_OffColor);
    }
}

std::string Text(LocalizationController::LOCALIZED_STRINGS key)
{
    return LocalizationController::Instance()->GetLocalizedStringByKey(key);
}
} // namespace

void KonamiRoomController::Open()
{
    if (!engine::SceneManager::IsSceneLoaded(sceneName))
    {
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    }
}

void KonamiRoomController::Start()
{
    ScreenWidgets::Show(protectedMenu, false);
    if (engine::InputField* field = inputPassword.Get())
    {
        field->SetContentType(engine::InputContentType::Password);
        field->onSubmit().AddListener([this](const std::string& typed) { OnPasswordInputCallback(typed); });
    }
    BindOperations();
}

void KonamiRoomController::BindOperations()
{
    engine::ScreenLayout* layout = GetComponent<engine::ScreenLayout>();
    if (layout == nullptr)
    {
        return;
    }
    layout->Bind("Back", &KonamiRoomController::OnBackButtonCallback);
    layout->Bind("ForceQuit", &KonamiRoomController::OnForceQuitButtonCallback);
    layout->Bind("GrantCurrency", &KonamiRoomController::OnGrantCurrency);
    layout->Bind("Invincibility", &KonamiRoomController::OnInvinciblity);
    layout->Bind("Magnet", &KonamiRoomController::OnMagnet);
    layout->Bind("Invisibility", &KonamiRoomController::OnInvisibility);
    layout->Bind("MainVisibility", &KonamiRoomController::OnMainVisibility);
    layout->Bind("CharactersVisibility", &KonamiRoomController::OnCharactersVisibility);
    layout->Bind("ResetAppAndQuit", &KonamiRoomController::OnResetAppAndQuitButtonCallback);
}

// An empty setting opens nothing, so a build without a password keeps the room shut.
void KonamiRoomController::OnPasswordInputCallback(const std::string& typed)
{
    const std::string secretPassword = engine::Settings::GetString(k_PasswordSetting);
    // A mismatch changes nothing, so tools that are already shown stay shown.
    if (!secretPassword.empty() && typed == secretPassword)
    {
        ScreenWidgets::Show(protectedMenu, true);
    }
}

void KonamiRoomController::Update()
{
    // Polled here instead of pushed from the handlers, so a flag changed elsewhere also shows its
    // colour on the next frame.
    ShowFlag(toggleInvincibility, &PlayerCheats::invincible);
    ShowFlag(toggleMagnet, &PlayerCheats::magnet);
    ShowFlag(toggleInvisibility, &PlayerCheats::invisible);
    ShowFlag(toggleHiddenUI, &PlayerCheats::hiddenUI);
    ShowFlag(toggleHiddenCharacters, &PlayerCheats::hiddenCharacters);
}

void KonamiRoomController::OnInvinciblity()
{
    Flip(&PlayerCheats::invincible);
}

void KonamiRoomController::OnMagnet()
{
    Flip(&PlayerCheats::magnet);
}

void KonamiRoomController::OnInvisibility()
{
    Flip(&PlayerCheats::invisible);
}

void KonamiRoomController::OnMainVisibility()
{
    Flip(&PlayerCheats::hiddenUI);
}

void KonamiRoomController::OnCharactersVisibility()
{
    Flip(&PlayerCheats::hiddenCharacters);
}

void KonamiRoomController::OnGrantCurrency()
{
    SaveManager* save = SaveManager::instance();
    if (save == nullptr)
    {
        return;
    }
    // Added to the loaded record and saved at once, unlike the cheat flags: a record with 500
    // coins and 10 gems becomes 70500 and 260.
    save->playerData.coins += k_GrantedCoins;
    save->playerData.premium += k_GrantedGems;
    save->Save();
}

void KonamiRoomController::OnResetAppAndQuitButtonCallback()
{
    using Strings = LocalizationController::LOCALIZED_STRINGS;
    CustomizablePopup::DoubleButtonConfiguration ask;
    ask.title = Text(Strings::RESET_TITLE);
    ask.body = Text(Strings::RESET_BODY);
    ask.doubleButton1Text = Text(Strings::NO);
    ask.doubleButton2Text = Text(Strings::YES);
    // The popup focuses its first button when it starts, so with No in this place a Return or
    // Space pressed straight away cancels.
    ask.doubleButton1Callback = &CustomizablePopup::DismissPopup;
    ask.doubleButton2Callback = []
    {
        // The dismissal only starts the unload. If ResetApp then stops because the backup failed,
        // the app runs on while the popup closes.
        CustomizablePopup::DismissPopup();
        ResetApp();
    };
    CustomizablePopup::Open(std::move(ask));
}

std::filesystem::path KonamiRoomController::BackupPath()
{
    const engine::DateTime now = engine::Clock::Now();
    char stamp[32];
    // Zero padding keeps the fields at a fixed width, so the names sort by time: 9:05:07 becomes
    // 090507. With a four-digit year the stamp takes 15 characters and a terminator, which fits
    // the 32.
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(),
                  now.hour(), now.minute(), now.second());
    return std::filesystem::path(engine::Application::persistentDataPath()) /
           ("save-backup-" + std::string(stamp) + ".bin");
}

std::optional<std::filesystem::path> KonamiRoomController::ResetApp()
{
    const std::filesystem::path saveFile =
        engine::Application::persistentDataPath() + SaveManager::saveFileName;
    std::optional<std::filesystem::path> backup;
    std::error_code error;
    if (std::filesystem::exists(saveFile, error))
    {
        backup = BackupPath();
        // Must come before any deletion, since the early return below relies on nothing having
        // been touched. Stamps go down to the second, so overwrite_existing lets a repeat within
        // the same second replace the file instead of failing.
        if (!std::filesystem::copy_file(saveFile, *backup, std::filesystem::copy_options::overwrite_existing,
                                        error))
        {
            engine::Log::Error("KonamiRoom: no reset, the save could not be kept as '" + backup->string() +
                               "': " + error.message());
            return std::nullopt;
        }
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    std::filesystem::remove(saveFile, error);
    engine::Application::Quit();
    // An empty result means either that no save file was found or, from the return above, that the
    // copy failed; only the failed copy is logged and skips the quit.
    return backup;
}

void KonamiRoomController::OnForceQuitButtonCallback()
{
    engine::Application::Quit();
}

void KonamiRoomController::OnBackButtonCallback()
{
    engine::SceneManager::UnloadSceneAsync(sceneName);
}
