#pragma once
// The game's clip library: user-interface sounds and game sounds, each found by its clip's name.
// The content's list (audio/AudioContainer.json) names the clips to load.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

class AudioContainer
{
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> audioUI;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioGame;

    static inline const std::string fileName = "AudioContainer.json";

    // Loads every clip the content's list names; clips that don't load are logged and left out.
    // Null (logged) when the list itself can't be read.
    static std::shared_ptr<AudioContainer> LoadFromContent();
};
