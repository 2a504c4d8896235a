/*
 * Holds the backend and the tracked sources in one AudioState, built at first use, when it also
 * registers itself with the engine as a subsystem. The static calls reach it through State(), and
 * its end-of-frame hook lets the backend update.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
class AudioState final : public Subsystem
{
public:
    AudioState() { Engine::AddSubsystem(*this); }

    void EndFrame() override { backend->Update(); }

    // The backend is replaced and the sources are cleared before the listener is reset, because
    // both listener calls come back into this state: the pause reaches the new backend, and the
    // volume refresh finds no sources.
    void OnEngineReset() override
    {
        backend->StopAll();
        backend = std::make_unique<NullAudioBackend>();
        sources.clear();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
    }

    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::vector<Ref<AudioSource>> sources;
};

AudioState& State()
{
    static AudioState state;
    return state;
}
} // namespace

VoiceId AudioBackend::NewVoiceId()
{
    // Starts at 1 because 0 means no voice. Backends share the counter, so an id left over from a
    // replaced one can't match a new voice that took its id here.
    static VoiceId next = 1;
    return next++;
}

AudioBackend& AudioSystem::backend()
{
    return *State().backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend)
{
    AudioState& state = State();
    state.backend->StopAll();
    state.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The pause is kept by the listener, so a backend set during a pause has to be told of it.
    state.backend->SetPaused(AudioListener::pause());
}

void AudioSystem::RefreshVolumes()
{
    auto& sources = State().sources;
    // References to sources that are gone are dropped first, as the loop below dereferences each
    // one.
    std::erase_if(sources, [](const Ref<AudioSource>& source) { return !source; });
    for (const Ref<AudioSource>& source : sources)
    {
        source->RefreshVolumes();
    }
}

void AudioSystem::Track(AudioSource& source)
{
    auto& sources = State().sources;
    if (std::ranges::find(sources, Ref<AudioSource>(&source)) == sources.end())
    {
        sources.emplace_back(&source);
    }
}

} // namespace engine
