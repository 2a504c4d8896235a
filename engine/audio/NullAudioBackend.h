#pragma once
// Plays nothing but keeps the books: the sounds started (the latest k_HistoryRoom of them, so a long headless
// session stays in bounded memory), with their volume and time, and which voices would still be sounding
// (each for its clip's length in real time, holding while paused). Used headless and by tests. Once the
// history is full, a sound takes nothing from the heap: forgotten records are written over.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{

struct PlayedSound
{
    std::string clip;
    float volume = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::string source;
    std::string group;
    double time = 0.0; // game time when it started
    int frame = 0;
};

class NullAudioBackend final : public AudioBackend
{
public:
    // The history keeps at least this many of the latest sounds; past it the older half is forgotten.
    static constexpr size_t k_HistoryRoom = 2048;

    // Makes a new null backend the one sources play on.
    static NullAudioBackend& Install();

    // Keeps at least `historyRoom` of the latest sounds: tests read the history; a session nobody listens to
    // keeps only the last few, so its memory stays flat from the first run on.
    explicit NullAudioBackend(size_t historyRoom = k_HistoryRoom) : m_HistoryRoom(historyRoom) {}

    VoiceId Play(const VoiceRequest& request) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void Update() override;

    const std::vector<PlayedSound>& played() const { return m_Played; }
    int CountPlayed(std::string_view clip) const;
    void ClearPlayed() { m_Played.clear(); }
    // Voices still sounding, paused ones included.
    int playingCount() const;
    // The clip names of the voices still sounding, in the order they started.
    std::vector<std::string> playingClips() const;
    // The volume now of the latest voice of that clip still sounding; empty when none is.
    std::optional<float> VolumeOf(std::string_view clip) const;
    bool paused() const { return m_Paused; }

private:
    struct Voice
    {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;
        bool loop = false;
        double endsAt = 0.0; // on the audio clock
    };

    // Real time that has passed while not paused.
    double AudioClock() const;
    bool Sounding(const Voice& voice) const;
    void Record(const VoiceRequest& request);
    const Voice* Find(VoiceId voice) const;

    size_t m_HistoryRoom;
    std::vector<PlayedSound> m_Played;
    std::vector<PlayedSound> m_Forgotten; // records that left the history, their room kept for new ones
    std::vector<Voice> m_Voices;          // in the order they started
    bool m_Paused = false;
    double m_PausedSince = 0.0;
    double m_PausedTotal = 0.0;
};

} // namespace engine
