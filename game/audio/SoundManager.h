#pragma once
// Plays the short sounds by clip name: user-interface sounds on one source, game sounds on another,
// at most 20 game sounds overlapping (each counted for its clip's length in game time). Obeys the player
// record's sound switch; unknown names are logged as warnings and play nothing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioContainer.h"
#include "game/persistence/Singleton.h"

#include <memory>
#include <string>
#include <vector>

class SoundManager : public Singleton<SoundManager>
{
public:
    std::shared_ptr<AudioContainer> audioContainer;
    engine::Ref<engine::AudioSource> audioSourceUI;
    engine::Ref<engine::AudioSource> audioSourceGame;
    std::vector<std::string> cachedAudioUINames;
    std::vector<std::string> cachedAudioGameNames;

    // Once, at the source's volume.
    void PlayUISound(const std::string& audioClipName);
    // Once, its loudness scaled by `volume` (above 1 plays louder).
    void PlayGameSound(const std::string& audioClipName, float volume);

    // Game sounds now counted as playing.
    int numberOfConcurrentGameSounds() const { return m_NumberOfConcurrentGameSounds; }

protected:
    void Start() override;

private:
    static constexpr int MAX_NUMBER_OF_CONCURRENT_GAME_SOUNDS = 20;

    static bool IsSoundOn();
    using Library = std::vector<std::shared_ptr<const engine::AudioClip>> AudioContainer::*;
    // The clip at the first index whose cached name is the name; null (a warning) when none is.
    std::shared_ptr<const engine::AudioClip> FindClip(const std::vector<std::string>& names, Library library,
                                                      const std::string& audioClipName,
                                                      const char* kind) const;
    engine::Routine ReleaseSlotAfter(float seconds);

    int m_NumberOfConcurrentGameSounds = 0;
};
