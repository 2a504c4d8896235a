#pragma once
// The hidden test room, scene "KonamiRoom". Its tools stay hidden until the password field is submitted with
// the setting `testRoomPassword` (what was typed is neither logged nor shown: the field shows stars). Then:
// the cheat toggles (green while on), free currency, a quit, and the full reset, which asks first, keeps the
// save file as a dated backup in the data folder, then clears the preferences and the save and quits.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class KonamiRoomController : public engine::Component
{
public:
    static constexpr std::string_view sceneName = "KonamiRoom";
    static constexpr const char* k_PasswordSetting = "testRoomPassword";
    static constexpr int k_GrantedCoins = 70000;
    static constexpr int k_GrantedGems = 250;

    engine::Ref<engine::InputField> inputPassword;
    engine::Ref<engine::GameObject> protectedMenu;
    engine::Ref<engine::Button> toggleInvincibility;
    engine::Ref<engine::Button> toggleMagnet;
    engine::Ref<engine::Button> toggleInvisibility;
    engine::Ref<engine::Button> toggleHiddenUI;
    engine::Ref<engine::Button> toggleHiddenCharacters;

    static void Open();
    static void OnBackButtonCallback();
    static void OnForceQuitButtonCallback();

    void OnPasswordInputCallback(const std::string& typed);
    static void OnGrantCurrency();
    static void OnInvinciblity();
    static void OnMagnet();
    static void OnInvisibility();
    static void OnMainVisibility();
    static void OnCharactersVisibility();
    // Asks for confirmation; ResetApp does the reset.
    static void OnResetAppAndQuitButtonCallback();
    // Copies the save file to a dated backup beside it, then clears the preferences and the save and quits.
    // Leaves everything as it was (logged) when the backup cannot be written. The backup's path, if any.
    static std::optional<std::filesystem::path> ResetApp();
    // "save-backup-yyyyMMdd-HHmmss.bin" in the data folder, for the current time.
    static std::filesystem::path BackupPath();

protected:
    void Start() override;
    void Update() override;

private:
    void BindOperations();
};
