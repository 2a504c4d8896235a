#include "game/session/GameSession.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/audio/GameAudioBuilder.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/scenes/GameScenes.h"
#include "game/session/SessionSettings.h"
#include "game/util/GraphicSettingsController.h"

GameSession::GameSession(Settings settings)
{
    SessionSettings::Instance()->trackSeed = settings.trackSeed;
    GameScenes::RegisterAll();
    // The Main scene's GameManager loads the save file, which then starts the bundles loading.
    AssetBundlesDatabaseHandler::Install();
    BuildPersistentObjects(settings.withSound);
}

GameSession::~GameSession()
{
    End();
}

void GameSession::Step(float realDelta)
{
    engine::Engine::Step(realDelta);
}

// The engine's reset tears the scenes down in order, so every component gets its OnDisable and OnDestroy
// while the devices they draw and sound on are still there; the bundles go last.
void GameSession::End()
{
    engine::Engine::Reset();
}

// The music player comes before the sound manager, which routes through its mixer.
void GameSession::BuildPersistentObjects(bool withSound)
{
    engine::GameObject* graphics = engine::GameObject::Create("GraphicSettings");
    graphics->AddComponent<GraphicSettingsController>();
    engine::DontDestroyOnLoad(*graphics);
    if (withSound)
    {
        engine::DontDestroyOnLoad(GameAudioBuilder::BuildMusicPlayer()->gameObject());
        engine::DontDestroyOnLoad(GameAudioBuilder::BuildSoundManager()->gameObject());
    }
}
