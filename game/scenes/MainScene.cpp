#include "game/scenes/MainScene.h"

#include "game/flow/GameManager.h"
#include "game/flow/PlaceholderState.h"

#include "engine/core/GameObject.h"

void MainScene::Build(engine::Scene&)
{
    // The states come before the manager on its object, so they are awake when it enters the first one.
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    auto* loadout = root->AddComponent<PlaceholderState>("Loadout");
    auto* manager = root->AddComponent<GameManager>();
    manager->states = {loadout};
}
