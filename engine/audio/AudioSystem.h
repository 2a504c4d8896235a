#pragma once
// Owns the audio backend (the null one unless the application sets another) and knows every source that
// has played, so a change of the listener or of a mixer group reaches what is sounding at once.
// Engine::Reset stops everything and goes back to a fresh null backend.
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine
{

class AudioSource;

class AudioSystem
{
public:
    static AudioBackend& backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Re-applies every source's volume to its voices.
    static void RefreshVolumes();

    // Sources only.
    static void Track(AudioSource& source);
};

} // namespace engine
