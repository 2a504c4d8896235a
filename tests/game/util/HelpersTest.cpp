/*
 * Checks that the layer change walks the whole tree under a root but touches just the objects that
 * draw something.
 */
#include "game/util/Helpers.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace
{

class HelpersTest : public testing_support::EngineTest
{
};

TEST_F(HelpersTest, EveryRendererBelowTheRootMovesToTheLayerInactiveOnesToo)
{
    constexpr int k_Ui = 5;
    GameObject* root = GameObject::Create("driver");
    root->AddComponent<engine::MeshRenderer>();
    // The pivot has no renderer but a child that has one, so the walk must pass through it without
    // changing it. Its layer 9 differs from the target 5, which makes an unwanted change visible.
    GameObject* bare = GameObject::Create("pivot", &root->transform());
    bare->SetLayer(9);
    GameObject* hidden = GameObject::Create("hat", &bare->transform());
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->SetActive(false);
    GameObject* sparks = GameObject::Create("sparks", &root->transform());
    sparks->AddComponent<engine::ParticleSystem>();

    Helpers::SetRendererLayerRecursive(*root, k_Ui);
    EXPECT_EQ(root->layer(), k_Ui);
    EXPECT_EQ(hidden->layer(), k_Ui) << "inactive objects too";
    EXPECT_EQ(sparks->layer(), k_Ui) << "particles are drawn too";
    EXPECT_EQ(bare->layer(), 9) << "an object that draws nothing keeps its layer";
}

} // namespace
