/*
 * Plays sounds by name through a SoundManager and checks which clip reached which source, how
 * loudly, and how many game sounds are still counted as running. SetUp fills the user-interface
 * and game libraries and steps one frame, since names are looked up in lists cached on that frame.
 * A game sound holds one of 20 slots until its clip's length has passed in game time, while
 * user-interface sounds take none. Tests therefore step frames to free slots and change the sound
 * switch, the time scale or the manager's fields to reach the other cases.
 */
#include "game/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/game/audio/AudioTest.h"

using namespace engine;
using audio_testing::Clip;

namespace
{

class SoundManagerTest : public audio_testing::AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        manager = MakeSoundManager({Clip("Button", 0.3f), Clip("Purchase", 0.5f)},
                                   {Clip("Coin", 0.5f), Clip("Bump", 0.2f), Clip("Crash", 0.6f)});
        Step(); // the first frame caches the names
    }

    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, TheFirstFrameCachesTheNamesIndexForIndex)
{
    EXPECT_EQ(manager->cachedAudioUINames, (std::vector<std::string>{"Button", "Purchase"}));
    EXPECT_EQ(manager->cachedAudioGameNames, (std::vector<std::string>{"Coin", "Bump", "Crash"}));
}

TEST_F(SoundManagerTest, GameSoundsPlayOnTheGameSourceScaledByTheirVolume)
{
    manager->PlayGameSound("Bump", 10.0f);
    manager->PlayGameSound("Coin", 0.4f);
    ASSERT_EQ(audio->played().size(), 2u);
    EXPECT_EQ(audio->played()[0].clip, "Bump");
    // The volume is handed on as given, even above 1.
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 10.0f);
    EXPECT_EQ(audio->played()[0].source, "GameSounds");
    EXPECT_FLOAT_EQ(audio->played()[1].volume, 0.4f);
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 2);
}

TEST_F(SoundManagerTest, UiSoundsPlayOnTheUiSourceAtItsVolumeAndAreNeverLimited)
{
    // PlayUISound takes no volume, so the loudness recorded below can only come from the source.
    manager->audioSourceUI->SetVolume(0.7f);
    // Thirty in the same frame is well past the 20 that game sounds are held to.
    for (int i = 0; i < 30; ++i)
    {
        manager->PlayUISound("Purchase");
    }
    EXPECT_EQ(audio->CountPlayed("Purchase"), 30);
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.7f);
    EXPECT_EQ(audio->played()[0].source, "UISounds");
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
}

TEST_F(SoundManagerTest, TheTwentyFirstOverlappingGameSoundIsDroppedUntilASlotFrees)
{
    // No frame passes between these calls, so all 21 would overlap; the last finds every slot
    // taken and is dropped, not queued.
    for (int i = 0; i < 21; ++i)
    {
        manager->PlayGameSound("Coin", 0.4f);
    }
    EXPECT_EQ(audio->CountPlayed("Coin"), 20);
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 20);

    // 29 frames of 1/60 s make 0.483 s, so the 0.5 s clips still hold their slots. The two steps
    // further down bring it to 0.517 s and free all 20 together.
    Step(29, 1.0f / 60.0f); // just under the clip's half second
    manager->PlayGameSound("Coin", 0.4f);
    EXPECT_EQ(audio->CountPlayed("Coin"), 20);

    Step(2, 1.0f / 60.0f);
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
    manager->PlayGameSound("Coin", 0.4f);
    EXPECT_EQ(audio->CountPlayed("Coin"), 21);
}

TEST_F(SoundManagerTest, SlotsTakenBeforeAPauseStayTakenUntilTheGameResumes)
{
    manager->PlayGameSound("Bump", 10.0f);
    Time::SetTimeScale(0.0f);
    // With the time scale at zero these frames add no game time, so the 0.2 s clip keeps its slot
    // however many of them run.
    Step(120);
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 1);
    Time::SetTimeScale(1.0f);
    Step(13);
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNothingIsCounted)
{
    // Switched off after the manager was set up, so the switch has to be read when a sound is
    // asked for.
    record().isSoundOn = false;
    manager->PlayGameSound("Coin", 0.4f);
    manager->PlayUISound("Button");
    EXPECT_TRUE(audio->played().empty());
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
}

TEST_F(SoundManagerTest, UnknownNamesAreLoggedAndPlayNothing)
{
    LogCapture log;
    manager->PlayGameSound("coin", 0.4f);   // names are case-sensitive
    manager->PlayGameSound("Button", 1.0f); // a UI clip is not a game sound
    manager->PlayUISound("Crash");
    EXPECT_TRUE(audio->played().empty());
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SoundManager: no game sound named 'coin'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SoundManager: no game sound named 'Button'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SoundManager: no user-interface sound named 'Crash'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, OfTwoClipsWithTheSameNameTheFirstIsAlwaysPlayed)
{
    // The short one comes first: its slot frees long before the long one's would.
    manager->audioContainer->audioGame = {Clip("Twin", 0.1f), Clip("Twin", 2.0f)};
    // The names were cached in SetUp and do not follow a change of library, so both lists are
    // replaced together. They must match index for index, as a name's position selects the clip.
    manager->cachedAudioGameNames = {"Twin", "Twin"};
    manager->PlayGameSound("Twin", 1.0f);
    Step(12);
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
}

TEST_F(SoundManagerTest, MissingSourcesOrLibraryMakeTheCallsDoNothing)
{
    // Only the library goes: the cached names still contain both sounds and the sources are still
    // there, so a name is found but has no clip behind it.
    manager->audioContainer.reset();
    manager->PlayGameSound("Coin", 0.4f);
    manager->PlayUISound("Button");
    EXPECT_TRUE(audio->played().empty());

    // Now the sources are missing as well, with the library still gone.
    manager->audioSourceGame = nullptr;
    manager->audioSourceUI = nullptr;
    manager->PlayGameSound("Coin", 0.4f);
    manager->PlayUISound("Button");
    EXPECT_TRUE(audio->played().empty());
    EXPECT_EQ(manager->numberOfConcurrentGameSounds(), 0);
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItself)
{
    GameObject* other = GameObject::Create("AnotherSoundManager");
    other->AddComponent<SoundManager>();
    // The count is taken after a frame has run, which gives the second manager time to go.
    Step();
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(SceneManager::FindObjectsOfType<SoundManager>().size(), 1u);
}

} // namespace
