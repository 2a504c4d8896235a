/*
 * Assembles game objects in code and returns the main component of each. Every audio source shares
 * its object with an AssignOutputChannel naming one mixer group, and the finished sources are
 * handed to the component that plays on them.
 */
#include "game/audio/GameAudioBuilder.h"

#include "engine/core/GameObject.h"
#include "game/audio/AssignOutputChannel.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"

namespace
{
engine::AudioSource* AddRoutedSource(engine::GameObject& object, const char* group)
{
    auto* source = object.AddComponent<engine::AudioSource>();
    object.AddComponent<AssignOutputChannel>(group);
    return source;
}
} // namespace

MusicPlayer* GameAudioBuilder::BuildMusicPlayer()
{
    engine::GameObject* object = engine::GameObject::Create("MusicPlayer");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetLoop(true);
    auto* player = object->AddComponent<MusicPlayer>();
    player->mixer = std::make_shared<engine::AudioMixer>("GameMixer");
    // BuildMusicPlayer and BuildSoundManager pass these same three strings to AssignOutputChannel,
    // so a group renamed here must be renamed there too.
    for (const char* group : {"Music", "UI", "Game"})
    {
        player->mixer->AddGroup(group);
    }
    player->stem.source = source;
    object->AddComponent<AssignOutputChannel>("Music");
    return player;
}

SoundManager* GameAudioBuilder::BuildSoundManager()
{
    engine::GameObject* object = engine::GameObject::Create("SoundManager");
    engine::GameObject* ui = engine::GameObject::Create("UISounds", &object->transform());
    engine::GameObject* game = engine::GameObject::Create("GameSounds", &object->transform());
    engine::AudioSource* uiSource = AddRoutedSource(*ui, "UI");
    engine::AudioSource* gameSource = AddRoutedSource(*game, "Game");
    auto* manager = object->AddComponent<SoundManager>();
    // This may be null. The manager is still returned, and its lookups then find no clip and play
    // nothing.
    manager->audioContainer = AudioContainer::LoadFromContent();
    manager->audioSourceUI = uiSource;
    manager->audioSourceGame = gameSource;
    return manager;
}
