#pragma once
// A sound card that opens on a thread of its own, so the frames go on while the device is found (without a
// sound card that takes a tenth of a second). The first sound played waits until the card is open, so
// nothing asked for is lost; until then no voice exists, so the other calls need no card (a pause is kept and
// handed on). An opening that finds no card leaves the silence of a null backend. The destructor waits for
// the opening to end, so no thread outlives the backend.
#include "engine/audio/AudioBackend.h"

#include <functional>
#include <future>
#include <memory>

namespace engine
{

class OpeningAudioBackend final : public AudioBackend
{
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    // Starts `open` on its own thread.
    explicit OpeningAudioBackend(Opener open);
    ~OpeningAudioBackend() override;
    OpeningAudioBackend(const OpeningAudioBackend&) = delete;
    OpeningAudioBackend& operator=(const OpeningAudioBackend&) = delete;

    VoiceId Play(const VoiceRequest& request) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Update() override;

    // Whether the opening has ended (with a card or without one).
    bool isOpen() const;

private:
    // The card once the opening has ended, without waiting; null before.
    AudioBackend* OpenedSoFar() const;
    // The card, waiting for it; the null backend when there is none.
    AudioBackend& Opened() const;

    mutable std::future<std::unique_ptr<AudioBackend>> m_Opening;
    mutable std::unique_ptr<AudioBackend> m_Backend;
    bool m_Paused = false;
};

} // namespace engine
