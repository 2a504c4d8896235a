/*
 * Turns the component's settings into voices on the current backend and remembers them by id, with
 * 0 for no main voice. Play and PlayOneShot pass CanPlay and then StartVoice, which also registers
 * the source with AudioSystem, so that later listener and group changes come back as
 * RefreshVolumes. Loudness is computed anew from the settings each time, so repeated changes don't
 * add up.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine
{

// The voice ids stay at their defaults: if two sources shared them, stopping one would silence the
// other.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), playOnAwake(other.playOnAwake), m_Clip(other.m_Clip), m_Group(other.m_Group),
      m_Volume(other.m_Volume), m_Pitch(other.m_Pitch), m_Loop(other.m_Loop), m_Mute(other.m_Mute)
{
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

void AudioSource::SetPitch(float pitch)
{
    // The floor keeps the pitch above zero. A voice gets its pitch when it starts, so a change is
    // heard from the next one on.
    m_Pitch = std::max(pitch, 0.01f);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    RefreshVolumes();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group)
{
    m_Group = std::move(group);
    RefreshVolumes();
}

float AudioSource::EffectiveVolume(float scale) const
{
    if (m_Mute)
    {
        return 0.0f;
    }
    const float group = m_Group ? m_Group->EffectiveVolume() : 1.0f;
    // The product isn't clamped: volume 1, scale 2 and a group at 0.8 under a full listener give
    // 1.6 for the backend to deal with.
    return m_Volume * scale * group * AudioListener::volume();
}

void AudioSource::RefreshVolumes()
{
    AudioBackend& backend = AudioSystem::backend();
    if (m_Main != 0)
    {
        backend.SetVolume(m_Main, EffectiveVolume());
    }
    // Voices that have ended may still be listed here, so a backend has to put up with ids it no
    // longer knows, as the null one does.
    for (const OneShot& shot : m_OneShots)
    {
        backend.SetVolume(shot.voice, EffectiveVolume(shot.scale));
    }
}

bool AudioSource::CanPlay(const char* operation) const
{
    if (!isActiveAndEnabled())
    {
        Log::Warning(std::string("AudioSource.") + operation + ": '" + name() +
                     "' is disabled or inactive and plays nothing");
        return false;
    }
    return true;
}

VoiceId AudioSource::StartVoice(const std::shared_ptr<const AudioClip>& clip, float scale, bool loop)
{
    // Repeated at each start because an engine reset empties the list of tracked sources; a source
    // already in it isn't added twice.
    AudioSystem::Track(*this);
    VoiceRequest request;
    request.clip = clip;
    request.volume = EffectiveVolume(scale);
    request.pitch = m_Pitch;
    request.loop = loop;
    request.source = name();
    if (m_Group)
    {
        request.group = m_Group->name();
    }
    return AudioSystem::backend().Play(request);
}

void AudioSource::Play()
{
    if (!CanPlay("Play"))
    {
        return;
    }
    // The old voice ends before the clip is checked, so Play without a clip still silences the
    // main sound. A disabled source returns earlier and leaves it alone.
    if (m_Main != 0)
    {
        AudioSystem::backend().Stop(m_Main);
        m_Main = 0;
    }
    if (!m_Clip)
    {
        Log::Warning("AudioSource.Play: '" + name() + "' has no clip");
        return;
    }
    m_Main = StartVoice(m_Clip, 1.0f, m_Loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!CanPlay("PlayOneShot"))
    {
        return;
    }
    if (!clip)
    {
        Log::Warning("AudioSource.PlayOneShot: '" + name() + "' was given no clip");
        return;
    }
    // Without this the list would grow with each one-shot until the next Stop.
    ForgetEnded();
    const float scale = std::max(volumeScale, 0.0f);
    // Id 0 means that the backend started nothing, so there is no voice to refresh or stop later.
    if (const VoiceId voice = StartVoice(clip, scale, false); voice != 0)
    {
        m_OneShots.push_back({voice, scale});
    }
}

void AudioSource::Stop()
{
    AudioBackend& backend = AudioSystem::backend();
    if (m_Main != 0)
    {
        backend.Stop(m_Main);
        m_Main = 0;
    }
    for (const OneShot& shot : m_OneShots)
    {
        backend.Stop(shot.voice);
    }
    m_OneShots.clear();
}

bool AudioSource::isPlaying() const
{
    const AudioBackend& backend = AudioSystem::backend();
    return (m_Main != 0 && backend.IsPlaying(m_Main)) ||
           std::ranges::any_of(m_OneShots,
                               [&backend](const OneShot& shot) { return backend.IsPlaying(shot.voice); });
}

void AudioSource::ForgetEnded()
{
    const AudioBackend& backend = AudioSystem::backend();
    std::erase_if(m_OneShots, [&backend](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

void AudioSource::Awake()
{
    AudioSystem::Track(*this);
}

void AudioSource::OnEnable()
{
    // Runs at every enabling, not just the first, so switching the source off and on starts the
    // clip again.
    if (playOnAwake && m_Clip)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    // The backend holds the voices, so a looping one would outlast its source and no one would
    // have its id to stop it.
    Stop();
}

} // namespace engine
