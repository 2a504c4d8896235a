/*
 * Simulates playback by arithmetic: Play writes a history record and stores a voice with the time
 * at which it would end, and the queries compare that time with a clock that stands still during a
 * pause. The history and the voices are separate, so stopping a sound doesn't remove it from the
 * history. Trimmed history records go to a second list, from which Record takes them back for new
 * sounds.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <iterator>

namespace engine
{

NullAudioBackend& NullAudioBackend::Install()
{
    auto backend = std::make_unique<NullAudioBackend>();
    // The reference is taken before the move; the object stays at its address when its ownership
    // passes on. It holds until another backend is set or the engine is reset.
    NullAudioBackend& installed = *backend;
    AudioSystem::SetBackend(std::move(backend));
    return installed;
}

double NullAudioBackend::AudioClock() const
{
    const double now = Time::realtimeSinceStartup();
    // With a pause from 10 to 14 the clock reads 10 at time 12 (12 - 0 - 2) and 16 at time 20 (20
    // - 4).
    return now - m_PausedTotal - (m_Paused ? now - m_PausedSince : 0.0);
}

bool NullAudioBackend::Sounding(const Voice& voice) const
{
    // A looping voice has no end of its own and goes on until Stop or StopAll.
    return voice.loop || AudioClock() < voice.endsAt;
}

VoiceId NullAudioBackend::Play(const VoiceRequest& request)
{
    if (!request.clip)
    {
        Log::Error("NullAudioBackend: '" + std::string(request.source) + "' asked to play no clip");
        return 0;
    }
    Record(request);
    const VoiceId id = NewVoiceId();
    // A 3 second clip at pitch 2 ends 1.5 seconds from now on the audio clock. The floor on the
    // pitch prevents a division by zero.
    m_Voices.push_back(Voice{id, request.clip, request.volume, request.loop,
                             AudioClock() + request.clip->length() / std::max(request.pitch, 0.01f)});
    return id;
}

void NullAudioBackend::Record(const VoiceRequest& request)
{
    // With room for 2048, the call that finds 4096 records moves the oldest 2048 out. Trimming by
    // halves makes the shift of the rest rare, instead of one at every sound.
    if (m_Played.size() >= 2 * m_HistoryRoom)
    {
        const auto kept = m_Played.end() - static_cast<std::ptrdiff_t>(m_HistoryRoom);
        std::move(m_Played.begin(), kept, std::back_inserter(m_Forgotten));
        m_Played.erase(m_Played.begin(), kept);
    }
    if (m_Forgotten.empty())
    {
        m_Played.emplace_back();
    }
    else
    {
        // A reused record brings its strings' storage along, and the assign calls below write into
        // it, allocating only when a name is longer than that storage.
        m_Played.push_back(std::move(m_Forgotten.back()));
        m_Forgotten.pop_back();
    }
    PlayedSound& sound = m_Played.back();
    sound.clip.assign(request.clip->name());
    sound.volume = request.volume;
    sound.pitch = request.pitch;
    sound.loop = request.loop;
    sound.source.assign(request.source);
    sound.group.assign(request.group);
    sound.time = Time::time();
    sound.frame = Time::frameCount();
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const
{
    const auto found = std::ranges::find(m_Voices, voice, &Voice::id);
    return found == m_Voices.end() ? nullptr : &*found;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (const auto found = std::ranges::find(m_Voices, voice, &Voice::id); found != m_Voices.end())
    {
        found->volume = volume;
    }
}

void NullAudioBackend::Stop(VoiceId voice)
{
    std::erase_if(m_Voices, [voice](const Voice& entry) { return entry.id == voice; });
}

void NullAudioBackend::StopAll()
{
    m_Voices.clear();
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    const Voice* found = Find(voice);
    return found != nullptr && Sounding(*found);
}

void NullAudioBackend::SetPaused(bool paused)
{
    // A second pause in a row would move m_PausedSince forward and lose the time already paused; a
    // second resume would add the same pause twice.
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
    // Only frees the entries: the queries check the clock themselves, so they are right between
    // updates too.
    std::erase_if(m_Voices, [this](const Voice& voice) { return !Sounding(voice); });
}

int NullAudioBackend::CountPlayed(std::string_view clip) const
{
    // Counts within the history that is left, so sounds trimmed or cleared from it are missing.
    return static_cast<int>(std::ranges::count(m_Played, clip, &PlayedSound::clip));
}

int NullAudioBackend::playingCount() const
{
    return static_cast<int>(
        std::ranges::count_if(m_Voices, [this](const Voice& voice) { return Sounding(voice); }));
}

std::vector<std::string> NullAudioBackend::playingClips() const
{
    std::vector<std::string> clips;
    for (const Voice& voice : m_Voices)
    {
        if (Sounding(voice))
        {
            clips.push_back(voice.clip->name());
        }
    }
    return clips;
}

std::optional<float> NullAudioBackend::VolumeOf(std::string_view clip) const
{
    // Voices are kept in the order they started, so the last match is the latest.
    std::optional<float> volume;
    for (const Voice& voice : m_Voices)
    {
        if (voice.clip->name() == clip && Sounding(voice))
        {
            volume = voice.volume;
        }
    }
    return volume;
}

} // namespace engine
