/*
 * Builds a MusicPlayer around a looping AudioSource, gives it a stem and steps frames, then
 * compares the source's volume and the fixture's record of played clips with what was asked. The
 * stem set in SetUp starts with the first Step; restarts and fades are routines handed to the
 * scheduler, and a fade advances with the steps that follow. One player holds the instance at a
 * time, so a test that wants a different one must first destroy the player from SetUp.
 */
#include "game/audio/MusicPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/game/audio/AudioTest.h"

using namespace engine;
using audio_testing::Clip;

namespace
{

class MusicPlayerTest : public audio_testing::AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        player = Build("MusicPlayer");
        source = player->gameObject().GetComponent<AudioSource>();
        player->SetStem(Clip("MenuTheme", 10.0f));
    }

    // The stem gets its source only after AddComponent has returned, and no clip at all, so a
    // caller that wants music must call SetStem before the first frame.
    static MusicPlayer* Build(const std::string& name)
    {
        GameObject* object = GameObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->SetLoop(true);
        auto* made = object->AddComponent<MusicPlayer>();
        made->stem.source = source;
        return made;
    }

    // Reads the source found in SetUp, so it is of use only while that first player exists.
    float volume() const { return source->volume(); }

    MusicPlayer* player = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(MusicPlayerTest, TheFirstFrameStartsTheStemAtTheCurrentVolume)
{
    EXPECT_TRUE(audio->played().empty());
    Step();
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_EQ(audio->played()[0].clip, "MenuTheme");
    EXPECT_FLOAT_EQ(audio->played()[0].volume, MusicPlayer::MAX_VOLUME);
    EXPECT_TRUE(audio->played()[0].loop);
    EXPECT_EQ(player->gameObject().scene(), &SceneManager::PersistentScene());
}

TEST_F(MusicPlayerTest, TheOnePlayerStaysAndALaterCopyDestroysItself)
{
    Build("LaterMusicPlayer");
    EXPECT_EQ(MusicPlayer::instance(), player);
    Step();
    EXPECT_EQ(SceneManager::FindObjectsOfType<MusicPlayer>().size(), 1u);
    EXPECT_EQ(MusicPlayer::instance(), player);
}

TEST_F(MusicPlayerTest, CreationLiftsTheGlobalPause)
{
    AudioListener::SetPause(true);
    Build("Another");
    EXPECT_TRUE(AudioListener::pause()); // a copy that destroys itself changes nothing
    // Destroyed at once rather than at a later frame, so the next Build finds the instance free
    // and its player takes over.
    DestroyImmediate(&player->gameObject());
    Build("Fresh");
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(MusicPlayerTest, ANewStemWaitsForTheRestart)
{
    Step();
    player->SetStem(Clip("GameTheme", 8.0f));
    EXPECT_EQ(player->GetStem()->name(), "GameTheme");
    Step(10);
    EXPECT_EQ(audio->playingClips(), std::vector<std::string>{"MenuTheme"});
    // The routine swaps the clips before its first wait: the new stem is expected to play with no
    // Step in between.
    RoutineScheduler::StartDetached(player->RestartStem());
    EXPECT_EQ(audio->playingClips(), std::vector<std::string>{"GameTheme"});
}

TEST_F(MusicPlayerTest, RestartingStartsFromTheCurrentVolume)
{
    Step();
    player->SetCurrentVolume(0.14f);
    EXPECT_FLOAT_EQ(volume(), 0.14f);
    RoutineScheduler::StartDetached(player->RestartStem());
    EXPECT_FLOAT_EQ(audio->played().back().volume, 0.14f);
}

TEST_F(MusicPlayerTest, WithTheMusicSwitchOffTheVolumeIsZeroAndFadesDoNothing)
{
    Step();
    record().isMusicOn = false;
    player->SetCurrentVolume(0.4f);
    EXPECT_FLOAT_EQ(player->currentVolume, 0.0f);
    EXPECT_FLOAT_EQ(volume(), 0.0f);

    RoutineScheduler::StartDetached(player->StartFade(MusicPlayer::FADE_TIME, 0.4f));
    Step(30);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
}

TEST_F(MusicPlayerTest, AFadeIsLinearInGameTimeAndEndsExactlyOnTheTarget)
{
    const float step = 1.0f / 80.0f;
    Step(1, step);
    ASSERT_FLOAT_EQ(volume(), 0.4f);
    // The fade's first step runs at once with the last frame's time step.
    const RoutineHandle fade =
        RoutineScheduler::StartDetached(player->StartFade(MusicPlayer::FADE_TIME, 0.0f));
    Step(9, step); // 0.125 s
    EXPECT_NEAR(volume(), 0.2f, 1e-4f);
    // A clip that is not playing yields -1, which fails the comparison instead of passing for
    // silence.
    EXPECT_NEAR(audio->VolumeOf("MenuTheme").value_or(-1.0f), 0.2f, 1e-4f);
    // With the step run at the start, the first check falls after 10 steps of 1/80 s, half the
    // fade, so 0.4 has dropped to 0.2. These 11 make 21, one more than the 20 that add up to 0.25
    // s, so a sum rounded just short still reaches the target.
    Step(11, step); // 0.25 s, give or take the rounding of the steps
    EXPECT_EQ(volume(), 0.0f);
    Step(1, step);
    EXPECT_FALSE(fade.IsRunning());
    // A fade moves the source's volume only; the volume a restart would begin from keeps its
    // value.
    EXPECT_FLOAT_EQ(player->currentVolume, MusicPlayer::MAX_VOLUME);
}

TEST_F(MusicPlayerTest, AFadeStandsStillWhileTheTimeScaleIsZero)
{
    Step();
    RoutineScheduler::StartDetached(player->StartFade(MusicPlayer::FADE_TIME, 0.0f));
    Step(3);
    const float held = volume();
    Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_FLOAT_EQ(volume(), held);
    Time::SetTimeScale(1.0f);
    Step(20);
    EXPECT_EQ(volume(), 0.0f);
}

TEST_F(MusicPlayerTest, AFadeOutlivingThePlayerStopsQuietly)
{
    Step();
    const RoutineHandle fade = RoutineScheduler::StartDetached(player->StartFade(1.0f, 0.0f));
    // The scheduler runs the fade detached from the player's object, so the routine itself has to
    // notice that the player is gone.
    DestroyImmediate(&player->gameObject());
    Step(3);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(MusicPlayer::instance(), nullptr);
}

} // namespace

TEST_F(MusicPlayerTest, AFirstFrameWithoutAThemePlaysNothingAndStaysQuiet)
{
    DestroyImmediate(&player->gameObject());
    player = Build("Untuned");
    engine::LogCapture log;
    Step(2);
    EXPECT_TRUE(audio->playingClips().empty());
    EXPECT_FALSE(log.Contains("has no clip"));
}
