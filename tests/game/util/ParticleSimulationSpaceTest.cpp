/*
 * Checks that the component makes particles live in the space of their object's grandparent, so
 * that they follow a car but not the turning wheel between. It sets this up by the first frame, or
 * logs an error and leaves the particle system in local space if something it needs is absent.
 */
#include "game/util/ParticleSimulationSpace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;

namespace
{

class ParticleSimulationSpaceTest : public testing_support::EngineTest
{
};

TEST_F(ParticleSimulationSpaceTest, ParticlesLiveInTheGrandparentsSpaceAndTravelWithIt)
{
    GameObject* car = GameObject::Create("car");
    GameObject* wheel = GameObject::Create("wheel", &car->transform());
    GameObject* exhaust = GameObject::Create("exhaust", &wheel->transform());
    auto* particles = exhaust->AddComponent<ParticleSystem>();
    // No speed, a 10 s lifetime and no automatic emission leave the one particle emitted below, at
    // index 0 and at rest in its space.
    particles->main.startSpeed = {0.0f, 0.0f};
    particles->main.startLifetime = {10.0f, 10.0f};
    particles->emission.rateOverTime = 0.0f;
    exhaust->AddComponent<ParticleSimulationSpace>();
    // The space must be switched before the particle is born, since its position is stored
    // relative to that space.
    Step();
    EXPECT_EQ(particles->main.simulationSpace, ParticleSystemSimulationSpace::Custom);
    EXPECT_EQ(particles->main.customSimulationSpace.Get(), &car->transform());

    particles->Emit(1);
    const glm::vec3 born =
        glm::vec3(particles->simulationToWorld() * glm::vec4(particles->particles()[0].position, 1));
    car->transform().Translate(glm::vec3(0, 0, 5));
    wheel->transform().SetLocalEulerAngles(glm::vec3(90, 0, 0)); // the wheel turning does not carry them
    Step();
    // Converted to world space again, the particle must have moved by exactly the car's 5 units
    // along z, with nothing added by the wheel's quarter turn.
    const glm::vec3 now =
        glm::vec3(particles->simulationToWorld() * glm::vec4(particles->particles()[0].position, 1));
    EXPECT_NEAR(glm::distance(now, born + glm::vec3(0, 0, 5)), 0.0f, 1e-4f);
}

TEST_F(ParticleSimulationSpaceTest, WithoutParticlesOrAGrandparentItSaysSoAndChangesNothing)
{
    engine::LogCapture log;
    // It lacks both a particle system and a grandparent, and the missing particle system is what
    // gets reported.
    GameObject* lonely = GameObject::Create("lonely");
    lonely->AddComponent<ParticleSimulationSpace>();
    GameObject* parent = GameObject::Create("parent");
    GameObject* sparks = GameObject::Create("sparks", &parent->transform());
    auto* particles = sparks->AddComponent<ParticleSystem>();
    sparks->AddComponent<ParticleSimulationSpace>();
    Step();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "ParticleSimulationSpace on 'lonely': no particle system"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ParticleSimulationSpace on 'sparks': the object has no grandparent"));
    EXPECT_EQ(particles->main.simulationSpace, ParticleSystemSimulationSpace::Local);
}

} // namespace
