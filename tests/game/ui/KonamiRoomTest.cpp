/*
 * Plays through the test room as a user would: opens it over the main scene, types the password,
 * taps the tools, then reads the effect from SaveManager, PlayerPrefs, the files on disk and the
 * quit request. Tests that tap a tool start with OpenRoom and Submit, because the tools lie in a
 * menu that stays inactive until the password matches. Settings and clock are shared by the whole
 * process, so a test sets its own values before it acts and TearDown puts both back.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/KonamiRoomController.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

// Reads in binary mode, so that no line-ending translation can hide a difference when a save is
// compared byte for byte with its backup.
std::string Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The shipped test room over the main scene, with the shipped password setting.
class KonamiRoomTest : public ScreenFixture
{
protected:
    // The settings are read again only after the base teardown, and the clock leaves any fixed
    // time, so neither carries over into the next test.
    void TearDown() override
    {
        ScreenFixture::TearDown();
        engine::Settings::Reload();
        engine::Clock::UseSystemClock();
    }

    KonamiRoomController* OpenRoom()
    {
        KonamiRoomController::Open();
        EXPECT_TRUE(StepUntilLoaded("KonamiRoom"));
        return engine::SceneManager::FindObjectOfType<KonamiRoomController>();
    }

    // A tap on the field, the text typed, then Return.
    void Submit(KonamiRoomController& room, const std::string& typed)
    {
        // The layout has to be current before the corners are read, or the tap could land where
        // the field used to be.
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = room.inputPassword->GetComponent<engine::RectTransform>()->GetWorldCorners();
        Step(input->Tap((corners[0] + corners[2]) * 0.5f) + 1);
        // The tap has given the field the focus; clearing it now keeps a second attempt from being
        // appended to the first.
        room.inputPassword->SetText("");
        input->TypeText(typed);
        Step(2);
        PressKey(engine::KeyCode::Return);
    }

    engine::Button& Tool(KonamiRoomController& room, const std::string& name)
    {
        engine::GameObject* tool = room.gameObject().Find("Safe/Panel/Tools/" + name);
        EXPECT_NE(tool, nullptr) << name;
        return *tool->GetComponent<engine::Button>();
    }

    static std::string Password()
    {
        return engine::Settings::GetString(KonamiRoomController::k_PasswordSetting);
    }
};

TEST_F(KonamiRoomTest, OnlyThePasswordSettingOpensTheToolsAndWhatIsTypedIsNotShown)
{
    ASSERT_FALSE(Password().empty());
    KonamiRoomController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->protectedMenu->activeSelf());
    // Near misses matter here: one character too many and the first character missing show that
    // the whole text is compared, not a prefix or a part.
    for (const std::string& wrong :
         {std::string(""), Password() + "0", Password().substr(1), std::string("1234")})
    {
        Submit(*room, wrong);
        EXPECT_FALSE(room->protectedMenu->activeSelf()) << wrong;
    }
    Submit(*room, Password());
    // The field keeps the real text while the Text component that draws it must not contain it,
    // which is how the masking is seen.
    EXPECT_EQ(room->inputPassword->text(), Password());
    EXPECT_EQ(room->inputPassword->textComponent()->text().find(Password()), std::string::npos);
    EXPECT_TRUE(room->protectedMenu->activeSelf());
}

TEST_F(KonamiRoomTest, AnEmptyPasswordSettingKeepsTheRoomShut)
{
    std::filesystem::create_directories(engine::Application::configPath());
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // Reload reads the file.
    std::ofstream(std::filesystem::path(engine::Application::configPath()) / "settings.json")
        << R"({"testRoomPassword": ""})";
    engine::Settings::Reload();
    KonamiRoomController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    Submit(*room, "");
    EXPECT_FALSE(room->protectedMenu->activeSelf());
}

TEST_F(KonamiRoomTest, EachToggleFlipsItsCheatAndShowsItGreenWhileOn)
{
    KonamiRoomController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    Submit(*room, Password());
    // A reference, not a copy: the reset on the next line and the later checks work on the object
    // the buttons change.
    PlayerCheats& cheats = SaveManager::instance()->playerCheats;
    cheats = PlayerCheats{};
    // Pairs a button's name with a pointer to the flag it should flip, so one loop can check them
    // all through cheats.*flag.
    const std::pair<const char*, bool PlayerCheats::*> toggles[] = {
        {"Invincibility", &PlayerCheats::invincible},
        {"Magnet", &PlayerCheats::magnet},
        {"Invisibility", &PlayerCheats::invisible},
        {"HiddenUI", &PlayerCheats::hiddenUI},
        {"HiddenCharacters", &PlayerCheats::hiddenCharacters},
    };
    for (const auto& [name, flag] : toggles)
    {
        engine::Button& toggle = Tool(*room, name);
        Tap(toggle);
        EXPECT_TRUE(cheats.*flag) << name;
        EXPECT_EQ(toggle.GetComponent<engine::Image>()->color(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << name;
    }
    // A second tap turns only this cheat off again. Invincibility, switched on in the loop, stays
    // on, and the button goes back to grey.
    Tap(Tool(*room, "Magnet"));
    EXPECT_FALSE(cheats.magnet);
    EXPECT_TRUE(cheats.invincible);
    EXPECT_EQ(Tool(*room, "Magnet").GetComponent<engine::Image>()->color(),
              glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(KonamiRoomTest, FreeCurrencyIsAddedAndSaved)
{
    KonamiRoomController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    Submit(*room, Password());
    // Small uneven starting amounts show that the grant adds and does not overwrite: 5 + 70000 =
    // 70005 and 1 + 250 = 251.
    record().coins = 5;
    record().premium = 1;
    Tap(Tool(*room, "GrantCurrency"));
    EXPECT_EQ(record().coins, 70005);
    EXPECT_EQ(record().premium, 251);
    // The test requests no save itself, so the amount read back from disk can only be there if the
    // button asked for one. The flush must come before Read, or the file could still be the old
    // one.
    ASSERT_TRUE(SaveManager::instance()->FlushSaves());
    ASSERT_TRUE(SaveManager::instance()->Read());
    EXPECT_EQ(record().coins, 70005);
}

TEST_F(KonamiRoomTest, TheResetAsksFirstThenKeepsADatedBackupClearsEverythingAndQuits)
{
    KonamiRoomController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    Submit(*room, Password());
    record().coins = 1234;
    // Save and flush put the 1234 coins on disk before the file's bytes are taken as the reference
    // for the backup.
    ASSERT_TRUE(SaveManager::instance()->Save());
    ASSERT_TRUE(SaveManager::instance()->FlushSaves());
    engine::PlayerPrefs::SetInt("someKey", 3);
    const std::filesystem::path saveFile = SaveManager::instance()->saveFile;
    const std::string saved = Contents(saveFile);
    // The backup's name is built from the current time, so a fixed clock makes it predictable: 4
    // March 2026, 05:06:07 becomes 20260304-050607.
    engine::Clock::SetFixedNow(*engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7));
    const std::filesystem::path backup =
        std::filesystem::path(engine::Application::persistentDataPath()) / "save-backup-20260304-050607.bin";
    EXPECT_EQ(KonamiRoomController::BackupPath(), backup);

    Tap(Tool(*room, "Reset"));
    CustomizablePopup* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    ASSERT_NE(popup, nullptr);
    // In this popup the first button is the refusal, the reverse of the quit prompt, where the
    // first one is YES.
    Tap(*popup->doubleButton1);
    EXPECT_TRUE(std::filesystem::exists(saveFile)) << "no keeps everything";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("someKey"), 3);
    EXPECT_FALSE(engine::Engine::quitRequested());

    Step(40); // the popup fades out
    // The old popup has to be gone before the next tap; otherwise it could cover the button or be
    // the one found by the search below.
    ASSERT_FALSE(PopupShown());
    Tap(Tool(*room, "Reset"));
    popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    ASSERT_NE(popup, nullptr);
    Tap(*popup->doubleButton2);
    // The backup must equal the bytes taken before the reset, while the save and the preferences
    // are gone and the quit is requested.
    EXPECT_EQ(Contents(backup), saved);
    EXPECT_FALSE(std::filesystem::exists(saveFile));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("someKey"));
    EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(KonamiRoomTest, TheResetClearsNothingWhenTheBackupCannotBeWritten)
{
    ASSERT_TRUE(SaveManager::instance()->Save());
    engine::PlayerPrefs::SetInt("someKey", 3);
    // The folder made below and the reset each work out the backup path from the clock; with time
    // running they could differ by a second and the reset would not be blocked.
    engine::Clock::SetFixedNow(*engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7));
    // A folder where the backup would go blocks it.
    std::filesystem::create_directories(KonamiRoomController::BackupPath() / "x");
    // Called directly, without room or popup. The backup is the condition for the rest: when it
    // fails, the result is empty and save, preferences and quit request stay untouched.
    EXPECT_FALSE(KonamiRoomController::ResetApp().has_value());
    EXPECT_TRUE(std::filesystem::exists(SaveManager::instance()->saveFile));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("someKey"), 3);
    EXPECT_FALSE(engine::Engine::quitRequested());
}

TEST_F(KonamiRoomTest, TheBackButtonClosesTheRoom)
{
    KonamiRoomController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    Tap(*room->gameObject().Find("Safe/Panel/Back")->GetComponent<engine::Button>());
    EXPECT_TRUE(StepUntilLoaded("KonamiRoom", false));
}

} // namespace
