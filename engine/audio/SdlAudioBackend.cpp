/*
 * Plays clips on SDL_mixer channels and gives callers voice ids instead of channel numbers. Play
 * fetches or builds a chunk for the requested gain and pitch, claims an idle channel and records
 * the new id at that channel's index in m_Voices. Later calls on a voice look its id up there, so
 * once the channel has gone to another voice the old id finds nothing and the call has no effect.
 * Chunks stay in m_Chunks until the destructor.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioSamples.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{
namespace
{
constexpr int k_OutputChannels = 2;

// Rounding to hundredths lets nearly equal values share one cached chunk: 1.004 gives 100, the
// same as 1.0, while 1.006 gives 101.
int ToCents(float value)
{
    return static_cast<int>(std::lround(value * 100.0f));
}

// Maps 0 to 1 onto the mixer's scale, so 0.5 gives 64 of 128. The clamp also matters below 0, as
// Mix_Volume takes a negative number for a query and changes nothing.
int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A WAV image of a clip made from samples, so SDL_mixer converts it like any file.
std::vector<uint8_t> WavImage(const AudioClip& clip)
{
    const std::vector<int16_t> samples = ToInt16Samples(clip.samples());
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    const uint32_t byteRate = rate * channels * 2u;
    const auto blockAlign = static_cast<uint16_t>(channels * 2u);
    std::vector<uint8_t> image;
    const auto put = [&image](const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        image.insert(image.end(), bytes, bytes + size);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, then come the samples.
    const uint32_t riffSize = 36u + dataBytes;
    const uint32_t formatSize = 16u;
    const uint16_t pcm = 1u;
    const uint16_t bits = 16u;
    put("RIFF", 4);
    put(&riffSize, 4);
    put("WAVEfmt ", 8);
    put(&formatSize, 4);
    put(&pcm, 2);
    put(&channels, 2);
    put(&rate, 4);
    put(&byteRate, 4);
    put(&blockAlign, 2);
    put(&bits, 2);
    put("data", 4);
    put(&dataBytes, 4);
    put(samples.data(), dataBytes);
    return image;
}
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Error(std::string("SdlAudioBackend: no audio: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    {
        Log::Warning(std::string("SdlAudioBackend: Ogg Vorbis sounds can't play: ") + Mix_GetError());
    }
    // No format changes allowed: the chunks' samples are then always 16-bit stereo, which the louder and
    // re-pitched copies rely on.
    if (Mix_OpenAudioDevice(k_Frequency, AUDIO_S16SYS, k_OutputChannels, 1024, nullptr, 0) != 0)
    {
        Log::Error(std::string("SdlAudioBackend: can't open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Sized by the number of channels the mixer reports, so each channel number it hands out is a
    // valid index.
    backend->m_Voices.resize(static_cast<size_t>(Mix_AllocateChannels(k_Channels)));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Halted first, so no channel still reads the samples freed below.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_Chunks)
    {
        // For a chunk made from samples this frees only the Mix_Chunk; the samples go with the
        // vector beside it. The null entry of a failed clip is ignored.
        Mix_FreeChunk(chunk.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::LoadBase(const AudioClip& clip)
{
    Mix_Chunk* chunk = nullptr;
    if (!clip.path().empty())
    {
        chunk = Mix_LoadWAV(clip.path().c_str());
    }
    else
    {
        std::vector<uint8_t> image = WavImage(clip);
        // The image can go when this returns, because the mixer decodes into a buffer of its own.
        // The 1 has it close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    }
    if (chunk == nullptr)
    {
        Log::Error("SdlAudioBackend: can't decode the clip '" + clip.name() + "': " + Mix_GetError());
    }
    return chunk;
}

// Anything but the plain 100/100 chunk is derived from that one, fetched by a call to itself. Gain
// 150 with pitch 120 resamples the plain samples at 1.2, then amplifies by 1.5, and both chunks
// stay cached.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip, int gainCents, int pitchCents)
{
    const ChunkKey key{clip.id(), gainCents, pitchCents};
    if (const auto found = m_Chunks.find(key); found != m_Chunks.end())
    {
        return found->second.chunk;
    }
    Chunk made;
    if (gainCents == 100 && pitchCents == 100)
    {
        made.chunk = LoadBase(clip);
    }
    else if (Mix_Chunk* base = ChunkFor(clip, 100, 100))
    {
        const std::span<const int16_t> samples(reinterpret_cast<const int16_t*>(base->abuf),
                                               base->alen / sizeof(int16_t));
        made.samples = ResampleSamples(samples, k_OutputChannels, static_cast<float>(pitchCents) / 100.0f);
        if (gainCents != 100)
        {
            made.samples = AmplifySamples(made.samples, static_cast<float>(gainCents) / 100.0f);
        }
        // The chunk points into the vector without copying. Moving the vector into the map keeps
        // its buffer at the same address, so the pointer holds as long as the entry's samples are
        // left alone.
        made.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                       static_cast<Uint32>(made.samples.size() * sizeof(int16_t)));
    }
    // A clip that failed once is not tried again every time it is asked for.
    return m_Chunks.emplace(key, std::move(made)).first->second.chunk;
}

VoiceId SdlAudioBackend::Play(const VoiceRequest& request)
{
    if (!request.clip)
    {
        Log::Error("SdlAudioBackend: '" + std::string(request.source) + "' asked to play no clip");
        return 0;
    }
    // Up to full volume the channel scales the sound; beyond it the samples themselves are made louder.
    const int gainCents = std::max(100, ToCents(request.volume));
    Mix_Chunk* chunk = ChunkFor(*request.clip, gainCents, ToCents(request.pitch));
    if (chunk == nullptr)
    {
        return 0;
    }
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0)
    {
        Log::Warning("SdlAudioBackend: all " + std::to_string(m_Voices.size()) + " channels busy; '" +
                     request.clip->name() + "' of '" + std::string(request.source) + "' is dropped");
        return 0;
    }
    const float gain = static_cast<float>(gainCents) / 100.0f;
    // At volume 1.5 the samples carry 1.5 and the channel plays at full; at 0.4 the gain is 1 and
    // the channel gets 0.4. Set before the start, or the first moments would use the channel's
    // previous volume.
    Mix_Volume(channel, MixerVolume(request.volume / gain));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0)
    {
        Log::Error("SdlAudioBackend: can't play '" + request.clip->name() + "': " + Mix_GetError());
        return 0;
    }
    // A voice begun during a pause holds its channel silently until SetPaused(false). Starting a
    // channel clears its pause, so this has to follow the start.
    if (m_Paused)
    {
        Mix_Pause(channel);
    }
    const VoiceId id = NewVoiceId();
    m_Voices[static_cast<size_t>(channel)] = {id, gain};
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const
{
    // Unused entries carry id 0, so a search for 0 would return an idle channel.
    if (voice == 0)
    {
        return -1;
    }
    const auto found = std::ranges::find(m_Voices, voice, &Voice::id);
    return found == m_Voices.end() ? -1 : static_cast<int>(found - m_Voices.begin());
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        // The gain in the samples can't change during play, so it is divided out: a voice started
        // at 2.0 and set to 1.0 gets its channel at 0.5. One started at 1.0 can't rise above full
        // volume.
        Mix_Volume(channel, MixerVolume(volume / m_Voices[static_cast<size_t>(channel)].gain));
    }
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_HaltChannel(channel);
        m_Voices[static_cast<size_t>(channel)] = {};
    }
}

void SdlAudioBackend::StopAll()
{
    Mix_HaltChannel(-1);
    std::ranges::fill(m_Voices, Voice{});
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    // A sound that ran out keeps its entry until the channel is reused, so the mixer is asked too.
    // A paused voice still counts as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetPaused(bool paused)
{
    // Kept for voices started later, which Mix_Pause(-1) doesn't reach.
    m_Paused = paused;
    if (paused)
    {
        Mix_Pause(-1);
    }
    else
    {
        Mix_Resume(-1);
    }
}

} // namespace engine
