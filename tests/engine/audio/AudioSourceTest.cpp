/*
 * Drives an AudioSource against the null backend, which plays nothing but records each sound
 * started and keeps count of the voices still sounding. The fixture installs that backend first
 * and then builds one object with a source; the tests play clips, advance frames with Step and
 * read the outcome from the backend's books. Time passes only through Step, so clip lengths are
 * compared with step counts. The mixer's group paths and volumes are tested here too, without the
 * fixture.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "support/EngineTest.h"

using namespace engine;

namespace
{

// Mono at 1000 Hz, so a clip has one sample for each millisecond: 0.5 s is 500 samples. The
// samples are silent because the tests look only at names, lengths and volumes.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds)
{
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1,
                                  1000);
}

class AudioSourceTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Installed before any source plays, so that the voices land in the books the tests read.
        audio = &NullAudioBackend::Install();
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
    }

    // None of these is owned by the fixture.
    NullAudioBackend* audio = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipAndSoundsForItsLength)
{
    source->SetClip(Clip("Coin", 0.5f));
    source->SetVolume(0.8f);
    source->Play();
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].clip, "Coin");
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.8f);
    EXPECT_EQ(audio->played()[0].source, "Speaker");
    EXPECT_TRUE(source->isPlaying());

    // 29 frames of 1/60 s are 0.483 s, just short of the clip's 0.5 s; the two after them reach
    // 0.517 s and end it.
    Step(29, 1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainSoundAndALoopNeverEnds)
{
    source->SetClip(Clip("Theme", 0.1f));
    source->SetLoop(true);
    source->Play();
    source->Play();
    // Both calls are in the history, but the second took the place of the first voice, so one
    // sounds.
    EXPECT_EQ(audio->CountPlayed("Theme"), 2);
    EXPECT_EQ(audio->playingCount(), 1);
    // Far longer than the 0.1 s clip, so only the loop can keep it sounding.
    Step(60);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScaleAboveOneKeepsTheirRatio)
{
    const auto bump = Clip("Bump", 1.0f);
    const auto coin = Clip("Coin", 1.0f);
    source->SetVolume(0.5f);
    // The scale is not clamped the way the source's own volume is: 0.5 * 10 gives 5, and 0.5 * 0.4
    // gives 0.2. Clamping the first to 1 would shrink the ratio between the two from 25 to 5.
    source->PlayOneShot(bump, 10.0f);
    source->PlayOneShot(coin, 0.4f);
    source->PlayOneShot(coin, 0.4f);
    // The same clip counts twice: one-shots don't replace each other as repeated Play calls do.
    EXPECT_EQ(audio->playingCount(), 3);
    ASSERT_EQ(audio->played().size(), 3u);
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 5.0f);
    EXPECT_FLOAT_EQ(audio->played()[1].volume, 0.2f);
    EXPECT_FLOAT_EQ(audio->played()[0].volume / audio->played()[1].volume, 25.0f);
}

// A voice's volume is the product of source, one-shot scale, group, parent groups and listener.
// The changes are made after both sounds have started and no Step follows, so they have to reach
// running voices at once.
TEST_F(AudioSourceTest, VolumeMuteGroupAndListenerReachWhatIsSounding)
{
    auto mixer = std::make_shared<AudioMixer>("Main");
    auto music = mixer->AddGroup("Music");
    source->SetOutputAudioMixerGroup(music);
    source->SetClip(Clip("Theme", 10.0f));
    source->Play();
    source->PlayOneShot(Clip("Yay01", 10.0f), 2.0f);
    EXPECT_EQ(audio->played()[0].group, "Music");

    music->SetVolume(0.5f);
    // The fallback of -1 makes the check fail if the voice is gone, where a fallback of 0 could
    // pass for a muted one.
    EXPECT_FLOAT_EQ(audio->VolumeOf("Theme").value_or(-1.0f), 0.5f);
    mixer->master()->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    source->SetVolume(0.5f);
    // Four halves multiply: source, Music, Master and listener give 0.0625. The one-shot's scale
    // of 2 doubles that to 0.125.
    EXPECT_FLOAT_EQ(audio->VolumeOf("Theme").value_or(-1.0f), 0.0625f);
    EXPECT_FLOAT_EQ(audio->VolumeOf("Yay01").value_or(-1.0f), 0.125f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(audio->VolumeOf("Theme").value_or(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(audio->VolumeOf("Yay01").value_or(-1.0f), 0.0f);
    source->SetMute(false);
    // Muting must not lose the one-shot's scale, or the old volume could not come back.
    EXPECT_FLOAT_EQ(audio->VolumeOf("Yay01").value_or(-1.0f), 0.125f);
}

TEST_F(AudioSourceTest, VolumesAreClampedToWhatASourceCanDo)
{
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

// The steps outside the pause add up to 29 and then 31, the same counts that bracket a 0.5 s clip
// in the first test. The 120 steps in between would end the clip several times over if paused time
// counted.
TEST_F(AudioSourceTest, TheGlobalPauseHoldsVoicesWhereTheyAre)
{
    source->SetClip(Clip("Crash", 0.5f));
    source->Play();
    Step(15);
    AudioListener::SetPause(true);
    EXPECT_TRUE(audio->paused());
    Step(120);
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    Step(14);
    EXPECT_TRUE(source->isPlaying());
    Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt)
{
    source->SetClip(Clip("Jump", 5.0f));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->playingCount(), 0);

    LogCapture log;
    source->Play();
    source->PlayOneShot(source->clip());
    // Still 1, from the call made while the source was enabled: refused calls don't enter the
    // history.
    EXPECT_EQ(audio->CountPlayed("Jump"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play: 'Speaker' is disabled or inactive"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "AudioSource.PlayOneShot: 'Speaker' is disabled or inactive"));
}

TEST_F(AudioSourceTest, MissingClipsAreLoggedAndPlayNothing)
{
    LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(audio->played().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play: 'Speaker' has no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.PlayOneShot: 'Speaker' was given no clip"));
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotWhatPlays)
{
    source->SetClip(Clip("Theme", 5.0f));
    source->SetLoop(true);
    source->SetVolume(0.3f);
    source->Play();
    GameObject* copy = Instantiate(*object);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(copied->loop());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_EQ(copied->clip(), source->clip());
    // Had the copy taken over the original's voice along with the settings, this would silence the
    // original.
    copied->Stop();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesAlive)
{
    auto made = GameObject::CreateTemplate("Ambience");
    auto* ambience = made->AddComponent<AudioSource>();
    ambience->SetClip(Clip("Wind", 5.0f));
    ambience->playOnAwake = true;
    // A template is not awakened, so the flag has no effect until a copy of it comes alive.
    EXPECT_TRUE(audio->played().empty());
    Instantiate(*made);
    EXPECT_EQ(audio->CountPlayed("Wind"), 1);
}

TEST_F(AudioSourceTest, ResetStopsEverythingAndReturnsToAFreshNullBackend)
{
    source->SetClip(Clip("Theme", 5.0f));
    source->Play();
    AudioListener::SetPause(true);
    Engine::Reset();
    // Only the address is compared; the old backend is not read after the reset.
    EXPECT_NE(&AudioSystem::backend(), audio);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

// Searching looks for the text anywhere in a group's path, so a parent's name finds its children
// as well: "Effects" also matches "Master/Effects/UI".
TEST(AudioMixer, GroupsHavePathsAndAreFoundByPartOfThem)
{
    AudioMixer mixer("Main");
    auto music = mixer.AddGroup("Music");
    auto effects = mixer.AddGroup("Effects");
    auto ui = mixer.AddGroup("UI", effects);
    EXPECT_EQ(ui->path(), "Master/Effects/UI");

    const auto names = [](const std::vector<std::shared_ptr<AudioMixerGroup>>& groups)
    {
        std::vector<std::string> out;
        for (const auto& group : groups)
        {
            out.push_back(group->name());
        }
        return out;
    };
    EXPECT_EQ(names(mixer.FindMatchingGroups("Music")), std::vector<std::string>{"Music"});
    EXPECT_EQ(names(mixer.FindMatchingGroups("Effects")), (std::vector<std::string>{"Effects", "UI"}));
    // An empty text is part of any path, so this finds Master and the three added groups.
    EXPECT_EQ(names(mixer.FindMatchingGroups("")).size(), 4u);
    EXPECT_TRUE(mixer.FindMatchingGroups("Voices").empty());

    effects->SetVolume(0.5f);
    ui->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(ui->volume(), 1.0f);
    // The 2.0 was clamped to 1, so what remains is the 0.5 of the parent; Music is a sibling and
    // keeps 1.
    EXPECT_FLOAT_EQ(ui->EffectiveVolume(), 0.5f);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 1.0f);
}

} // namespace

namespace
{

// A long headless session plays many thousand sounds: the books keep the latest ones in bounded room.
TEST_F(AudioSourceTest, TheHistoryOfPlayedSoundsStaysBounded)
{
    const auto clip = Clip("Coin", 0.01f);
    source->SetClip(clip);
    // 100 more than the upper bound checked below, so a history that drops nothing fails.
    const size_t plays = 2 * NullAudioBackend::k_HistoryRoom + 100;
    for (size_t play = 0; play < plays; ++play)
    {
        // Gives each play a volume of its own, rising but below 1 so that it isn't clamped; the
        // last entry can then be told from the others.
        source->SetVolume(static_cast<float>(play) / static_cast<float>(plays));
        source->PlayOneShot(clip);
        if (play % 16 == 15)
        {
            Step(1, 0.02f); // the short sounds end, so the voices stay few
        }
    }
    EXPECT_GE(audio->played().size(), NullAudioBackend::k_HistoryRoom);
    EXPECT_LE(audio->played().size(), 2 * NullAudioBackend::k_HistoryRoom);
    EXPECT_FLOAT_EQ(audio->played().back().volume, static_cast<float>(plays - 1) / static_cast<float>(plays))
        << "the latest sound is kept";
}

} // namespace
