#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/persistence/SaveManager.h"

#include <algorithm>

bool MusicPlayer::IsMusicOn()
{
    SaveManager::Create();
    return SaveManager::instance()->playerData.isMusicOn;
}

void MusicPlayer::OnSingletonAwake()
{
    engine::AudioListener::SetPause(false);
}

void MusicPlayer::Start()
{
    SaveManager::Create();
    StartCoroutine(RestartStem());
}

engine::Routine MusicPlayer::RestartStem()
{
    // Until a screen assigns a theme there is nothing to start (the first frame comes before any).
    engine::AudioSource* source = stem.source.Get();
    if (source != nullptr && stem.clip != nullptr)
    {
        source->SetClip(stem.clip);
        // The switch holds whoever restarts the stem, whatever volume was stored before.
        source->SetVolume(IsMusicOn() ? currentVolume : 0.0f);
        source->Play();
    }
    co_await engine::NextFrame();
}

void MusicPlayer::SetCurrentVolume(float volume)
{
    currentVolume = IsMusicOn() ? volume : 0.0f;
    if (engine::AudioSource* source = stem.source.Get())
    {
        source->SetVolume(currentVolume);
    }
}

engine::Routine MusicPlayer::StartFade(float duration, float targetVolume)
{
    // Only the source is used after the first wait: the fade may outlive this component.
    const engine::Ref<engine::AudioSource> source = stem.source;
    const engine::AudioSource* atStart = source.Get();
    if (!IsMusicOn() || atStart == nullptr)
    {
        co_return;
    }
    const float start = atStart->volume();
    for (float t = 0.0f; t < duration;)
    {
        engine::AudioSource* current = source.Get();
        if (current == nullptr)
        {
            co_return;
        }
        t += engine::Time::deltaTime();
        current->SetVolume(start + (targetVolume - start) * std::min(t / duration, 1.0f));
        co_await engine::NextFrame();
    }
}
