#pragma once
// Fixture for the game's audio: the recording backend, a new player record and clips made in the test.
#include "engine/audio/NullAudioBackend.h"
#include "game/persistence/SaveManager.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace audio_testing
{

inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds)
{
    return engine::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1,
                                          1000);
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

    engine::NullAudioBackend* audio = nullptr;
};

} // namespace audio_testing
