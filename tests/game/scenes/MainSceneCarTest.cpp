/*
 * Builds the car of the main scene and checks the resting state of its particle effects, which are
 * reached through the car's collider. Effects started with Play must stay silent until then and
 * end by themselves, while those switched on with their object must begin inactive.
 */
#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/CharacterCollider.h"
#include "game/vehicle/CharacterInputController.h"
#include "support/EngineTest.h"

namespace
{

class MainSceneCarTest : public testing_support::EngineTest
{
protected:
    // Builds another car on each call, so a test calls it once and keeps the reference.
    CharacterCollider& Collider()
    {
        CharacterInputController* car = MainScene::BuildCar();
        CharacterCollider* collider = car->characterCollider.Get();
        EXPECT_NE(collider, nullptr);
        return *collider;
    }
};

// The bump and pick-up effects are played, never shown: each Play must give one burst and then end.
TEST_F(MainSceneCarTest, TheBumpAndPickUpEffectsGiveOneBurstEachTimeTheyArePlayed)
{
    CharacterCollider& collider = Collider();
    for (engine::ParticleSystem* effect :
         {collider.collisionParticle.Get(), collider.collisionCollectable.Get()})
    {
        ASSERT_NE(effect, nullptr);
        SCOPED_TRACE(effect->gameObject().name());
        Step(2);
        EXPECT_FALSE(effect->isPlaying()) << "nothing before it is played";
        EXPECT_EQ(effect->particleCount(), 0);
        // The second round shows that an ended effect can start again. Two frames let particles
        // appear, and 60 more outlast the burst.
        for (int play = 0; play < 2; ++play)
        {
            effect->Play();
            Step(2);
            EXPECT_GT(effect->particleCount(), 0);
            Step(60);
            EXPECT_EQ(effect->particleCount(), 0);
            EXPECT_FALSE(effect->isPlaying());
        }
    }
}

TEST_F(MainSceneCarTest, TheShownEffectsWaitHidden)
{
    CharacterCollider& collider = Collider();
    for (engine::ParticleSystem* effect :
         {collider.koParticle.Get(), collider.invicibleParticle.Get(), collider.magnetParticle.Get()})
    {
        ASSERT_NE(effect, nullptr);
        // The object itself must be inactive; a stopped effect on an active object would not pass.
        EXPECT_FALSE(effect->gameObject().activeSelf()) << effect->gameObject().name();
    }
}

} // namespace
