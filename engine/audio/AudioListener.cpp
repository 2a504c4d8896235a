/*
 * Keeps the pause and the master volume in two file-wide variables and passes each change straight
 * on to AudioSystem, which brings it to the backend or the sources.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine
{
namespace
{
bool s_Paused = false;
float s_Volume = 1.0f;
} // namespace

bool AudioListener::pause()
{
    return s_Paused;
}

void AudioListener::SetPause(bool paused)
{
    s_Paused = paused;
    AudioSystem::backend().SetPaused(paused);
}

float AudioListener::volume()
{
    return s_Volume;
}

void AudioListener::SetVolume(float volume)
{
    s_Volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::RefreshVolumes();
}

} // namespace engine
