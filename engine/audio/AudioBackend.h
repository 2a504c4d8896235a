#pragma once
// Where voices are played: a sound card, or nothing at all. Sources ask for voices, one per sound started,
// and change or stop them by id.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

using VoiceId = uint64_t; // 0 is no voice

struct VoiceRequest
{
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // may be above 1: the sound plays louder
    float pitch = 1.0f;
    bool loop = false;
    // Borrowed for the call (a backend that keeps them copies them), so asking for a voice copies no name.
    std::string_view source; // the name of the object that plays it, for diagnostics and tests
    std::string_view group;  // the mixer group's name, "" when not routed
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Answers 0 (logged) when the voice can't play.
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // A paused voice still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetPaused(bool paused) = 0;
    // Once per frame, at its end.
    virtual void Update() {}

protected:
    // Ids are unique across backends, so a voice of a replaced backend never names a new one.
    static VoiceId NewVoiceId();
};

} // namespace engine
