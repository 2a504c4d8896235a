// A sound played on a source that has played before takes nothing from the heap, counted at malloc, on the
// sound card (SDL's dummy driver here) and on the null backend: the request borrows the source's and the
// group's names, and the null backend writes over the records it has forgotten once its history is full
// (names longer than a short string's room included).
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/counting/AllocationCounter.h"

#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace
{
class SoundPlayTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        audio = &NullAudioBackend::Install();
        source = GameObject::Create("the run's game sounds source")->AddComponent<AudioSource>();
        auto mixer = std::make_shared<AudioMixer>("mixer");
        source->SetOutputAudioMixerGroup(mixer->AddGroup("the sound effects of a run"));
        clip =
            AudioClip::FromSamples("a coin picked up on the track", std::vector<float>(100, 0.0f), 1, 1000);
    }

    NullAudioBackend* audio = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> clip;
};
} // namespace

TEST_F(SoundPlayTest, ASoundPlayedOnceTheHistoryIsFullTakesNothingFromTheHeap)
{
    // Past the history's first trim, each sound ending before the next.
    for (size_t i = 0; i < 2 * NullAudioBackend::k_HistoryRoom + 10; ++i)
    {
        source->PlayOneShot(clip);
        Step(1, 0.2f);
    }
    int allocations = 0;
    {
        testing_support::AllocationCounter counter;
        for (size_t i = 0; i < NullAudioBackend::k_HistoryRoom * 2; ++i)
        {
            source->PlayOneShot(clip, 0.5f);
            Step(1, 0.2f);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // The books are right: the latest sound is the last one recorded, with its names.
    const PlayedSound& latest = audio->played().back();
    EXPECT_EQ(latest.clip, "a coin picked up on the track");
    EXPECT_EQ(latest.source, "the run's game sounds source");
    EXPECT_EQ(latest.group, "the sound effects of a run");
    EXPECT_FLOAT_EQ(latest.volume, 0.5f);
    EXPECT_LE(audio->played().size(), 2 * NullAudioBackend::k_HistoryRoom);
    EXPECT_GE(audio->played().size(), NullAudioBackend::k_HistoryRoom);
}

TEST_F(SoundPlayTest, ASoundPlayedOnTheSoundCardTakesNothingFromTheHeap)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudioBackend> card = SdlAudioBackend::Open();
    ASSERT_TRUE(card);
    AudioSystem::SetBackend(std::move(card));
    // The clip's chunk is made on its first play, and the source learns its room for one-shots; the sounds
    // are fewer than the card's channels.
    constexpr int k_Sounds = 20;
    const auto playAll = [this]
    {
        for (int i = 0; i < k_Sounds; ++i)
        {
            source->PlayOneShot(clip);
            Step(1);
        }
    };
    playAll();
    source->Stop();
    int allocations = 0;
    {
        testing_support::AllocationCounter counter;
        playAll();
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(Mix_Playing(-1), k_Sounds) << "every sound plays";
}
