#pragma once
// Plays clips on its object: one main sound (Play, optionally looping, restarted by every Play) and any
// number of overlapping one-shots. A voice's loudness is the source's volume (times a one-shot's scale,
// which may be above 1 to play louder), its mixer group's and the listener's. Disabling the source stops it.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine
{

class AudioSource : public Component
{
public:
    AudioSource() = default;
    // Copies the settings, not what is playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return m_Clip; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_Clip = std::move(clip); }
    float volume() const { return m_Volume; }
    // Clamped to [0, 1]; applies at once to the main sound and to the one-shots.
    void SetVolume(float volume);
    float pitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool mute() const { return m_Mute; }
    void SetMute(bool mute);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return m_Group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    bool playOnAwake = false;

    // Starts the clip from its beginning, replacing the main sound.
    void Play();
    // Plays a clip once over whatever plays, `volumeScale` times as loud as the source.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main sound and the one-shots.
    void Stop();
    // Whether the main sound or a one-shot is still sounding.
    bool isPlaying() const;

    // The loudness a voice of this source gets, before the backend.
    float EffectiveVolume(float scale = 1.0f) const;
    void RefreshVolumes();

protected:
    void Awake() override;
    // Plays the clip when `playOnAwake` is set.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot
    {
        VoiceId voice = 0;
        float scale = 1.0f;
    };

    bool CanPlay(const char* operation) const;
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float scale, bool loop);
    void ForgetEnded();

    std::shared_ptr<const AudioClip> m_Clip;
    std::shared_ptr<AudioMixerGroup> m_Group;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    VoiceId m_Main = 0;
    std::vector<OneShot> m_OneShots;
};

} // namespace engine
