#pragma once
// Plays the one looping music track (the stem) on its own source, swaps it between the themes and fades
// it in game time. One instance lives from the first scene that holds it to the end of the process;
// a later copy destroys itself. The player record's music switch silences it.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/persistence/Singleton.h"

#include <memory>

class MusicPlayer : public Singleton<MusicPlayer>
{
public:
    class Stem
    {
    public:
        engine::Ref<engine::AudioSource> source;
        std::shared_ptr<const engine::AudioClip> clip;
    };

    static constexpr float FADE_TIME = 0.25f;
    static constexpr float MAX_VOLUME = 0.4f;

    // The one player, or null while none is alive.
    static MusicPlayer* instance() { return Existing(); }

    std::shared_ptr<engine::AudioMixer> mixer;
    Stem stem;
    float currentVolume = MAX_VOLUME;

    // The source keeps playing what it played until RestartStem.
    void SetStem(std::shared_ptr<const engine::AudioClip> clip) { stem.clip = std::move(clip); }
    const std::shared_ptr<const engine::AudioClip>& GetStem() const { return stem.clip; }
    // Starts the assigned clip from its beginning; ends a frame later.
    engine::Routine RestartStem();
    // At once; 0 while the music switch is off.
    void SetCurrentVolume(float volume);
    // Linear, over `duration` seconds of game time; does nothing while the music switch is off.
    // Leaves currentVolume alone. The caller runs it.
    engine::Routine StartFade(float duration, float targetVolume);

protected:
    void OnSingletonAwake() override;
    void Start() override;

private:
    static bool IsMusicOn();
};
