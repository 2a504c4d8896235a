#pragma once
// Voices on the sound card through SDL_mixer: each voice is a mixer channel; a looping voice (the music)
// repeats its clip on its channel. Volumes above 1 and pitches other than 1 play from a louder or
// re-pitched copy of the clip's samples, made once and kept.
#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

struct Mix_Chunk;

namespace engine
{

class SdlAudioBackend final : public AudioBackend
{
public:
    static constexpr int k_Frequency = 44100;
    static constexpr int k_Channels = 64;

    // Opens the default audio device; null (logged) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const VoiceRequest& request) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;

private:
    SdlAudioBackend() = default;

    struct Chunk
    {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples; // owned here when the chunk was made from them
    };
    struct Voice
    {
        VoiceId id = 0;
        float gain = 1.0f; // already in the chunk's samples
    };
    // Clip id, gain and pitch in hundredths.
    using ChunkKey = std::tuple<uint64_t, int, int>;

    Mix_Chunk* ChunkFor(const AudioClip& clip, int gainCents, int pitchCents);
    Mix_Chunk* LoadBase(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    std::map<ChunkKey, Chunk> m_Chunks;
    std::vector<Voice> m_Voices; // by channel
    bool m_Paused = false;
};

} // namespace engine
