/*
 * Turns a clip name into a one-shot on one of two sources. Start copies the names of both clip
 * lists, and FindClip uses a name's position in the copy as the index into the container's list,
 * so the two must keep the same order. Game sounds also take a slot, which a coroutine gives back
 * later.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"
#include "game/persistence/SaveManager.h"

#include <algorithm>

namespace
{
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips)
{
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const auto& clip : clips)
    {
        // A null clip still gets an entry, which keeps the positions aligned: in {a, null, b}, b
        // is at 2 in both lists.
        names.push_back(clip ? clip->name() : std::string());
    }
    return names;
}
} // namespace

bool SoundManager::IsSoundOn()
{
    SaveManager::Create();
    return SaveManager::instance()->playerData.isSoundOn;
}

void SoundManager::Start()
{
    if (audioContainer)
    {
        cachedAudioUINames = NamesOf(audioContainer->audioUI);
        cachedAudioGameNames = NamesOf(audioContainer->audioGame);
    }
}

std::shared_ptr<const engine::AudioClip> SoundManager::FindClip(const std::vector<std::string>& names,
                                                                Library library,
                                                                const std::string& audioClipName,
                                                                const char* kind) const
{
    if (!audioContainer)
    {
        return nullptr;
    }
    // The member pointer picks the list; the caller must pass the names cached from that same
    // list.
    const auto& clips = (*audioContainer).*library;
    const auto found = std::ranges::find(names, audioClipName);
    const auto index = static_cast<size_t>(found - names.begin());
    // The size check covers a clip list that has become shorter than its cached names.
    if (found == names.end() || index >= clips.size())
    {
        engine::Log::Warning(std::string("SoundManager: no ") + kind + " sound named '" + audioClipName +
                             "'");
        return nullptr;
    }
    return clips[index];
}

void SoundManager::PlayUISound(const std::string& audioClipName)
{
    engine::AudioSource* source = audioSourceUI.Get();
    if (source == nullptr || !IsSoundOn())
    {
        return;
    }
    if (auto clip = FindClip(cachedAudioUINames, &AudioContainer::audioUI, audioClipName, "user-interface"))
    {
        source->PlayOneShot(std::move(clip));
    }
}

void SoundManager::PlayGameSound(const std::string& audioClipName, float volume)
{
    engine::AudioSource* source = audioSourceGame.Get();
    // With 20 sounds counted, the next request is dropped, not queued, and its name is not even
    // looked up.
    if (source == nullptr || !IsSoundOn() ||
        m_NumberOfConcurrentGameSounds >= MAX_NUMBER_OF_CONCURRENT_GAME_SOUNDS)
    {
        return;
    }
    if (auto clip = FindClip(cachedAudioGameNames, &AudioContainer::audioGame, audioClipName, "game"))
    {
        // Counted only once a clip is found, so an unknown name takes no slot.
        ++m_NumberOfConcurrentGameSounds;
        // The clip is not moved here, because its length is still needed on the next line.
        source->PlayOneShot(clip, volume);
        StartCoroutine(ReleaseSlotAfter(clip->length()));
    }
}

// Game time: while the game is paused the slot stays taken.
engine::Routine SoundManager::ReleaseSlotAfter(float seconds)
{
    co_await engine::WaitForSeconds{seconds};
    --m_NumberOfConcurrentGameSounds;
}
