#pragma once
// Fixture for the game's audio: the recording backend, a new player record and clips made in the test.
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/persistence/SaveManager.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace audio_testing
{

inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds)
{
    return engine::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1, 1000);
}

class AudioTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        audio = &engine::NullAudioBackend::Install();
        SaveManager::Create();
    }

    PlayerData& record() const { return SaveManager::instance()->playerData; }

public:
    // A sound manager with a source for each library; its first frame (which caches the names) is still to
    // come.
    static SoundManager* MakeSoundManager(std::vector<std::shared_ptr<const engine::AudioClip>> ui,
                                          std::vector<std::shared_ptr<const engine::AudioClip>> game)
    {
        engine::GameObject* object = engine::GameObject::Create("SoundManager");
        auto* manager = object->AddComponent<SoundManager>();
        manager->audioSourceUI =
            engine::GameObject::Create("UISounds", &object->transform())->AddComponent<engine::AudioSource>();
        manager->audioSourceGame = engine::GameObject::Create("GameSounds", &object->transform())
                                       ->AddComponent<engine::AudioSource>();
        manager->audioContainer = std::make_shared<AudioContainer>();
        manager->audioContainer->audioUI = std::move(ui);
        manager->audioContainer->audioGame = std::move(game);
        return manager;
    }

protected:
    engine::NullAudioBackend* audio = nullptr;
};

} // namespace audio_testing
