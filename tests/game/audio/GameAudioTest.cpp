/*
 * Checks the shipped sound library, the music and sound objects built over it, and how a broken
 * list of clips is handled. The first tests use the real content folder; the others point the
 * streaming assets path at a temporary folder, which TearDown() undoes. Playback is read from the
 * recording backend, so nothing has to be heard.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/audio/GameAudioBuilder.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "tests/game/audio/AudioTest.h"

#include <algorithm>
#include <fstream>

using namespace engine;

namespace
{

// The order counts, because the test compares this list with the library's element by element.
const std::vector<std::string> k_GameSounds = {
    "Countdown", "Coin",  "Powerup", "Awesome01", "Yay01", "Yay02", "Yay03", "Yay04",  "Bump",
    "Crash",     "Ops01", "Ops02",   "Jump",      "Slide", "Boost", "Fall",  "Fanfare"};
// These names just have to be present; the library may hold others, in any order.
const std::vector<std::string> k_UISounds = {"Button", "Purchase", "Upgrade"};

class GameAudioTest : public audio_testing::AudioTest
{
protected:
    void TearDown() override
    {
        // The path belongs to the whole process, so leaving it changed would send later tests to a
        // temporary folder.
        Application::SetStreamingAssetsPath(m_Content);
        AudioTest::TearDown();
    }

    void UseContentFolder(const std::filesystem::path& folder)
    {
        // Opening a file for writing doesn't create its folder, so the folder is made here.
        std::filesystem::create_directories(folder / "audio");
        Application::SetStreamingAssetsPath(folder.string());
    }

private:
    // Read when the fixture is constructed, before a test body can change the path.
    std::string m_Content = Application::streamingAssetsPath();
};

TEST_F(GameAudioTest, TheContentHasEveryNamedSoundShortAndTheThemesLoopLonger)
{
    const auto container = AudioContainer::LoadFromContent();
    ASSERT_TRUE(container);
    std::vector<std::string> game;
    for (const auto& clip : container->audioGame)
    {
        game.push_back(clip->name());
        EXPECT_GT(clip->length(), 0.02f) << clip->name();
        EXPECT_LT(clip->length(), 3.0f) << clip->name();
    }
    EXPECT_EQ(game, k_GameSounds);
    for (const std::string& name : k_UISounds)
    {
        EXPECT_TRUE(std::ranges::any_of(container->audioUI,
                                        [&name](const auto& clip) { return clip->name() == name; }))
            << name;
    }
    for (const char* theme : {"MenuTheme", "GameTheme"})
    {
        const auto clip = AudioClip::Load(theme);
        ASSERT_TRUE(clip) << theme;
        EXPECT_GT(clip->length(), 5.0f) << theme;
        EXPECT_LT(clip->length(), 21.0f) << theme;
        EXPECT_EQ(clip->frequency(), 22050) << theme;
    }
}

TEST_F(GameAudioTest, TheBuiltObjectsPlayThroughTheirGroups)
{
    MusicPlayer* player = GameAudioBuilder::BuildMusicPlayer();
    SoundManager* manager = GameAudioBuilder::BuildSoundManager();
    player->SetStem(AudioClip::Load("MenuTheme"));
    // The sound manager caches its clip names in its first frame, so that frame has to pass before
    // sounds are played by name.
    Step();
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(MusicPlayer::instance(), player);

    manager->PlayGameSound("Crash", 5.0f);
    manager->PlayUISound("Upgrade");
    ASSERT_EQ(audio->played().size(), 3u);
    EXPECT_EQ(audio->played()[0].clip, "MenuTheme");
    EXPECT_EQ(audio->played()[0].group, "Music");
    EXPECT_TRUE(audio->played()[0].loop);
    EXPECT_EQ(audio->played()[1].group, "Game");
    // The volume goes through as 5, with no clamp to 1.
    EXPECT_FLOAT_EQ(audio->played()[1].volume, 5.0f);
    EXPECT_EQ(audio->played()[2].group, "UI");

    player->mixer->FindMatchingGroups("Game").front()->SetVolume(0.5f);
    // The group's volume multiplies the sound's own, also for one already playing: 5.0 times 0.5
    // is 2.5. The fallback of -1 makes the check fail if "Crash" isn't found.
    EXPECT_FLOAT_EQ(audio->VolumeOf("Crash").value_or(-1.0f), 2.5f);
}

TEST_F(GameAudioTest, AListThatDoesNotReadIsLoggedAndGivesNoLibrary)
{
    testing_support::TempDir folder;
    UseContentFolder(folder.path());
    LogCapture log;
    // The folder is still empty, so there is no list to read.
    EXPECT_FALSE(AudioContainer::LoadFromContent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioContainer: can't read the list of clips"));

    // This list can be read but lacks an array. That too gives no library, not one that is half
    // filled.
    std::ofstream(folder.path() / "audio" / AudioContainer::fileName) << R"({"audioUI": []})";
    EXPECT_FALSE(AudioContainer::LoadFromContent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioContainer: the list has no array 'audioGame'"));
}

// Unlike a missing array, a bad entry costs just itself: both arrays are there, so a library is
// returned, though empty. The number 3 is not a name, and "Nope" has no clip in the folder.
TEST_F(GameAudioTest, BadEntriesAreLoggedAndLeftOut)
{
    testing_support::TempDir folder;
    UseContentFolder(folder.path());
    std::ofstream(folder.path() / "audio" / AudioContainer::fileName)
        << R"({"audioUI": [3], "audioGame": ["Nope"]})";
    LogCapture log;
    const auto container = AudioContainer::LoadFromContent();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->audioUI.empty());
    EXPECT_TRUE(container->audioGame.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'audioUI' holds 3, not a clip name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no sound named 'Nope'"));
}

} // namespace
