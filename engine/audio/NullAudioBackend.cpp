#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine
{

NullAudioBackend& NullAudioBackend::Install()
{
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& installed = *backend;
    AudioSystem::SetBackend(std::move(backend));
    return installed;
}

double NullAudioBackend::AudioClock() const
{
    const double now = Time::realtimeSinceStartup();
    return now - m_PausedTotal - (m_Paused ? now - m_PausedSince : 0.0);
}

bool NullAudioBackend::Sounding(const Voice& voice) const
{
    return voice.loop || AudioClock() < voice.endsAt;
}

VoiceId NullAudioBackend::Play(const VoiceRequest& request)
{
    if (!request.clip)
    {
        Log::Error("NullAudioBackend: '" + request.source + "' asked to play no clip");
        return 0;
    }
    PlayedSound sound;
    sound.clip = request.clip->name();
    sound.volume = request.volume;
    sound.pitch = request.pitch;
    sound.loop = request.loop;
    sound.source = request.source;
    sound.group = request.group;
    sound.time = Time::time();
    sound.frame = Time::frameCount();
    if (m_Played.size() >= 2 * m_HistoryRoom)
    {
        m_Played.erase(m_Played.begin(), m_Played.end() - static_cast<std::ptrdiff_t>(m_HistoryRoom));
    }
    m_Played.push_back(sound);

    Voice voice;
    voice.clip = request.clip->name();
    voice.volume = request.volume;
    voice.loop = request.loop;
    voice.endsAt = AudioClock() + request.clip->length() / std::max(request.pitch, 0.01f);
    const VoiceId id = NewVoiceId();
    m_Voices.emplace(id, voice);
    return id;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (const auto found = m_Voices.find(voice); found != m_Voices.end())
    {
        found->second.volume = volume;
    }
}

void NullAudioBackend::Stop(VoiceId voice)
{
    m_Voices.erase(voice);
}

void NullAudioBackend::StopAll()
{
    m_Voices.clear();
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    const auto found = m_Voices.find(voice);
    return found != m_Voices.end() && Sounding(found->second);
}

void NullAudioBackend::SetPaused(bool paused)
{
    if (paused == m_Paused)
    {
        return;
    }
    const double now = Time::realtimeSinceStartup();
    if (paused)
    {
        m_PausedSince = now;
    }
    else
    {
        m_PausedTotal += now - m_PausedSince;
    }
    m_Paused = paused;
}

void NullAudioBackend::Update()
{
    std::erase_if(m_Voices, [this](const auto& entry) { return !Sounding(entry.second); });
}

int NullAudioBackend::CountPlayed(std::string_view clip) const
{
    return static_cast<int>(std::ranges::count(m_Played, clip, &PlayedSound::clip));
}

int NullAudioBackend::playingCount() const
{
    return static_cast<int>(playingClips().size());
}

std::vector<std::string> NullAudioBackend::playingClips() const
{
    std::vector<std::string> clips;
    for (const auto& [id, voice] : m_Voices)
    {
        if (Sounding(voice))
        {
            clips.push_back(voice.clip);
        }
    }
    return clips;
}

std::optional<float> NullAudioBackend::VolumeOf(std::string_view clip) const
{
    // Ids grow with every voice started, so the last match is the latest.
    std::optional<float> volume;
    for (const auto& [id, voice] : m_Voices)
    {
        if (voice.clip == clip && Sounding(voice))
        {
            volume = voice.volume;
        }
    }
    return volume;
}

} // namespace engine
