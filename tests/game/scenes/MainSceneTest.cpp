/*
 * Loads the scene "Main" through the game's own scene registration and steps it once, then checks
 * that the state machine belongs to that scene, has "Loadout" on top and has left a save file in
 * the data directory.
 */
#include "game/flow/GameManager.h"
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

#include <filesystem>

namespace
{

class MainSceneTest : public testing_support::EngineTest
{
};

TEST_F(MainSceneTest, LoadingMainStartsTheStateMachineOnTheHub)
{
    GameScenes::RegisterAll();
    engine::SceneManager::LoadScene("Main");
    Step();
    ASSERT_TRUE(engine::SceneManager::IsSceneLoaded("Main"));
    GameManager* manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().scene(), engine::SceneManager::GetSceneByName("Main"));
    ASSERT_NE(manager->topState(), nullptr);
    EXPECT_EQ(manager->topState()->GetName(), "Loadout");
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "save.bin"));
}

} // namespace
