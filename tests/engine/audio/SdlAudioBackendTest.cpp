/*
 * Tests the sample arithmetic on its own and then the SDL backend on top of it. The fixture opens
 * a new backend for each test with the dummy driver, and the tests ask SDL_mixer directly for its
 * channel counts and volumes to see what the backend really did. Checks on channels 0 and 1 rely
 * on this fresh start, as voices are expected to take the channels in order.
 */
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/AudioSamples.h"
#include "support/EngineTest.h"

#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace
{

TEST(AudioSamples, LouderSaturatesInsteadOfWrapping)
{
    const std::vector<int16_t> samples = {100, -100, 20000, -20000};
    // 20000 * 2 is 40000, beyond 16 bits; wrapping would turn it into -25536, a loud click, so it
    // stops at 32767.
    EXPECT_EQ(AmplifySamples(samples, 2.0f), (std::vector<int16_t>{200, -200, 32767, -32768}));
}

TEST(AudioSamples, AFasterRateMakesAShorterSoundWithTheSameShape)
{
    // Two channels, a ramp on the left and silence on the right.
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 8; ++frame)
    {
        samples.push_back(static_cast<int16_t>(frame * 100));
        samples.push_back(0);
    }
    // The rate counts in frames and not in samples: doubling it takes frames 0, 2, 4 and 6, and
    // each keeps its silent right side.
    EXPECT_EQ(ResampleSamples(samples, 2, 2.0f), (std::vector<int16_t>{0, 0, 200, 0, 400, 0, 600, 0}));
    const auto slower = ResampleSamples(samples, 2, 0.5f);
    ASSERT_EQ(slower.size(), 32u);
    // At half rate, 8 frames become 16, or 32 samples. Index 2 is the left side of the second
    // frame, at source position 0.5, halfway between 0 and 100.
    EXPECT_EQ(slower[2], 50);
}

TEST(AudioSamples, FloatsBecomeSixteenBits)
{
    // Full scale is 32767 both ways, so -1 gives -32767 and not -32768; 2.0 is clamped to full
    // scale.
    EXPECT_EQ(ToInt16Samples(std::vector<float>{0.0f, 1.0f, -1.0f, 2.0f}),
              (std::vector<int16_t>{0, 32767, -32767, 32767}));
}

// SDL's dummy driver plays into nothing, so these run without a sound card.
class SdlAudioBackendTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        // The driver must be chosen before Open, because SDL reads the variable when it starts its
        // audio.
        EngineTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::Open();
        ASSERT_TRUE(backend);
    }

    // Mono at 22050 Hz. Each call makes a new clip, even though they share a name.
    static VoiceRequest Request(float seconds, float volume = 1.0f, bool loop = false)
    {
        VoiceRequest request;
        request.clip = AudioClip::FromSamples(
            "Tone", std::vector<float>(static_cast<size_t>(seconds * 22050), 0.25f), 1, 22050);
        request.volume = volume;
        request.loop = loop;
        request.source = "Test";
        return request;
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, VoicesPlayOnChannelsUntilStopped)
{
    const VoiceId first = backend->Play(Request(5.0f));
    const VoiceId second = backend->Play(Request(5.0f, 0.3f, true));
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    // -1 asks about all channels, so this counts what the mixer itself is playing.
    EXPECT_EQ(Mix_Playing(-1), 2);

    backend->Stop(first);
    EXPECT_FALSE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    backend->StopAll();
    EXPECT_FALSE(backend->IsPlaying(second));
    // 0 is what Play returns when it fails, so it must never count as a playing voice.
    EXPECT_FALSE(backend->IsPlaying(0));
}

TEST_F(SdlAudioBackendTest, ChannelVolumeFollowsAndLouderThanFullUsesALouderCopy)
{
    const VoiceId quiet = backend->Play(Request(5.0f, 0.5f));
    // A volume of -1 asks without changing anything. SDL's full volume is 128, so 0.5 is 64 here
    // and 0.25 is 32 below.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    backend->SetVolume(quiet, 0.25f);
    EXPECT_EQ(Mix_Volume(0, -1), 32);

    // The copy already holds the tenfold gain, so the channel plays it at full volume...
    const VoiceId loud = backend->Play(Request(5.0f, 10.0f));
    ASSERT_NE(loud, 0u);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
    // ...and half the loudness is half the channel's volume.
    backend->SetVolume(loud, 5.0f);
    // 5 divided by the copy's gain of 10 is 0.5, or 64 of 128.
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudioBackendTest, PausedVoicesStillCountAsPlaying)
{
    // Paused before the voice exists: a sound started during a pause has to begin paused too.
    backend->SetPaused(true);
    const VoiceId voice = backend->Play(Request(5.0f));
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_EQ(Mix_Paused(-1), 1);
    backend->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(backend->IsPlaying(voice));
}

TEST_F(SdlAudioBackendTest, ContentClipsDecodeToTheLengthTheirHeadersGive)
{
    for (const char* name : {"MenuTheme", "Crash"})
    {
        const auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip) << name;
        // Decodes the whole file and converts it to the format of the open device, so it needs the
        // fixture's backend; the chunk is ours to free.
        Mix_Chunk* decoded = Mix_LoadWAV(clip->path().c_str());
        ASSERT_NE(decoded, nullptr) << Mix_GetError();
        // Decoded as 16-bit stereo at the device's rate.
        const double seconds = static_cast<double>(decoded->alen) / 4.0 / SdlAudioBackend::k_Frequency;
        // The clip's length was worked out without decoding, so this compares two independent
        // answers.
        EXPECT_NEAR(seconds, clip->length(), 0.01) << name;
        Mix_FreeChunk(decoded);

        VoiceRequest request;
        request.clip = clip;
        request.source = "Test";
        const VoiceId voice = backend->Play(request);
        EXPECT_TRUE(backend->IsPlaying(voice)) << name;
    }
}

TEST_F(SdlAudioBackendTest, AClipThatCantBeDecodedIsLoggedAndNotPlayed)
{
    // A well-formed header of an encoding nobody decodes.
    testing_support::TempDir folder;
    const std::string path = (folder.path() / "Strange.wav").string();
    // The length is given because the bytes contain zeros, which would otherwise end the string
    // early.
    std::string bytes("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x34\x12\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                      "data\x08\0\0\0\0\0\0\0\0\0\0\0",
                      52);
    std::ofstream(path, std::ios::binary) << bytes;
    VoiceRequest request;
    request.clip = AudioClip::LoadFile(path, "Strange");
    // Loading succeeds since the headers can be read; the trouble shows only when Play decodes the
    // samples.
    ASSERT_TRUE(request.clip);
    request.source = "Test";

    LogCapture log;
    EXPECT_EQ(backend->Play(request), 0u);
    EXPECT_EQ(backend->Play(request), 0u);
    // Two failed plays but one error: the failure is remembered, so a sound played often doesn't
    // flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't decode the clip 'Strange'"));
}

} // namespace
