/*
 * Drives particle systems through emission, ageing, movement and playback, and checks the
 * particles and clock they end up with. A helper turns off steady emission and gives long lives
 * and no speed, so each case switches on just what it measures. Most cases advance a system by
 * hand with Simulate, which makes elapsed time exact; one steps the engine instead to check the
 * link to game time. Emit adds particles at once, without waiting for the rate. Particle positions
 * and velocities are stored in the system's simulation space, which matters wherever a test
 * compares them with world values.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;

class ParticleSystemTest : public testing_support::EngineTest
{
protected:
    // A system that emits only what a test asks for and keeps its particles.
    ParticleSystem* AddSystem(const char* name = "effect", Transform* parent = nullptr)
    {
        auto* system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        system->emission.rateOverTime = 0.0f;
        system->main.startLifetime = {100.0f, 100.0f};
        system->main.startSpeed = {0.0f, 0.0f};
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndFiresBurstsEveryCycle)
{
    ParticleSystem* system = AddSystem();
    system->emission.rateOverTime = 8.0f;
    // Eight steps of 0.125 make one second, at 8 particles a second. The step is a power of two,
    // so the sum has no rounding error that could cost the last particle.
    for (int i = 0; i < 8; ++i)
    {
        system->Simulate(0.125f);
    }
    EXPECT_EQ(system->particleCount(), 8);

    ParticleSystem* bursts = AddSystem("bursts");
    bursts->main.duration = 1.0f;
    // The clock runs 0 to 0.25 and fires the burst of 5, then to 0.75 and fires the burst of 2,
    // making 7. The last step passes 1.0 and wraps to 0.25, so the burst at 0 adds 5 more for 12,
    // and the one at 0.5 is not reached again.
    bursts->emission.bursts = {ParticleBurst{0.0f, 5}, ParticleBurst{0.5f, 2}};
    bursts->Simulate(0.25f);
    EXPECT_EQ(bursts->particleCount(), 5);
    bursts->Simulate(0.5f);
    EXPECT_EQ(bursts->particleCount(), 7);
    bursts->Simulate(0.5f); // crosses into the next cycle: its burst at 0 fires again
    EXPECT_EQ(bursts->particleCount(), 12);
    EXPECT_NEAR(bursts->time(), 0.25f, 1e-5f);
}

TEST_F(ParticleSystemTest, AOneShotStopsEmittingAfterItsDurationAndStopsPlayingWhenItsParticlesDie)
{
    ParticleSystem* system = AddSystem();
    system->main.loop = false;
    system->main.duration = 1.0f;
    // Shorter than the cycle, so there is a moment with no particles left while the system still
    // plays: at 0.6 the burst is dead, but the cycle lasts until 1.0.
    system->main.startLifetime = {0.5f, 0.5f};
    system->emission.bursts = {ParticleBurst{0.0f, 3}};
    system->Simulate(0.1f);
    EXPECT_EQ(system->particleCount(), 3);
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()); // the cycle is not over yet
    // Brings the clock to 1.1, past the duration. With emission over and nothing alive, playing
    // ends as well.
    system->Simulate(0.5f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_FALSE(system->isPlaying());
    // Long enough for two more cycles, so a burst that wrongly repeated would show up.
    system->Simulate(2.0f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheParticlesLiveUnlessCleared)
{
    ParticleSystem* system = AddSystem();
    system->emission.rateOverTime = 10.0f;
    system->Simulate(0.5f);
    const int alive = system->particleCount();
    // Without living particles the comparison after Stop would pass for nothing.
    ASSERT_GT(alive, 0);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), alive);
    // With both arguments true the living particles are removed at once as well.
    system->Stop(true, true);
    EXPECT_EQ(system->particleCount(), 0);

    system->Play();
    EXPECT_TRUE(system->isPlaying());
    // Moves the clock off zero, so that a restart by the second Play would be noticed.
    system->Simulate(0.3f);
    const float time = system->time();
    system->Play(); // already playing: the cycle goes on
    EXPECT_EQ(system->time(), time);
}

TEST_F(ParticleSystemTest, PlayReachesTheSystemsBelowUnlessAskedNotTo)
{
    ParticleSystem* parent = AddSystem("parent");
    ParticleSystem* child = AddSystem("child", &parent->transform());
    // The child was playing since it was added, so finding it stopped shows that Stop without
    // arguments reaches the systems below.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    // Passing false limits the call to this system; the default also starts those below it.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeDecidesWhetherItStartsWhenEnabled)
{
    ParticleSystem* system = AddSystem();
    EXPECT_TRUE(system->isPlaying());

    GameObject* holder = GameObject::Create("holder");
    // Keeps the new component from starting until playOnAwake has been set; activating the holder
    // is then the moment the setting is read.
    holder->SetActive(false);
    auto* placed = holder->AddComponent<ParticleSystem>();
    placed->main.playOnAwake = false;
    holder->SetActive(true);
    EXPECT_FALSE(placed->isPlaying());
}

TEST_F(ParticleSystemTest, RunsInGameTimeAndStandsStillWhileTimeIsStopped)
{
    ParticleSystem* system = AddSystem();
    system->emission.rateOverTime = 60.0f;
    Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(system->time(), 0.0f);
    Time::SetTimeScale(1.0f);
    Step(30);
    // Thirty steps at 60 particles a second give about 30 if a step is a sixtieth of a second; the
    // tolerance of 1 allows for rounding in the summed time.
    EXPECT_NEAR(system->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime)
{
    ParticleSystem* system = AddSystem();
    system->main.startLifetime = {0.5f, 1.5f};
    system->Emit(50);
    // Just below the shortest life of 0.5, so all 50 must remain. The next step makes 1.51 in
    // total, just above the longest life of 1.5, so none may.
    system->Simulate(0.49f);
    EXPECT_EQ(system->particleCount(), 50);
    system->Simulate(1.02f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NeverEmitsMoreThanItsMaximum)
{
    ParticleSystem* system = AddSystem();
    system->main.maxParticles = 20;
    system->Emit(50);
    EXPECT_EQ(system->particleCount(), 20);
}

TEST_F(ParticleSystemTest, StartsAlongItsShapeDirectionTurnedWithTheEmitter)
{
    ParticleSystem* system = AddSystem();
    system->main.simulationSpace = ParticleSystemSimulationSpace::World;
    system->main.startSpeed = {2.0f, 2.0f};
    system->shape.direction = glm::vec3(0, 0, 1);
    system->shape.angle = 0.0f;
    // A quarter turn about y carries the shape's +z direction onto +x, so a speed of 2 becomes (2,
    // 0, 0). In world space the stored velocity already includes that turn.
    system->transform().SetEulerAngles(glm::vec3(0, 90, 0));
    system->Emit(1);
    const glm::vec3 velocity = system->particles()[0].velocity;
    EXPECT_NEAR(velocity.x, 2.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ConeAndBallKeepParticlesWithinTheirBounds)
{
    ParticleSystem* system = AddSystem();
    system->main.startSpeed = {1.0f, 1.0f};
    system->shape.angle = 30.0f;
    system->shape.radius = 0.5f;
    system->Emit(200);
    // Nothing has been simulated yet, so these are the starting values. A direction within 30
    // degrees of the upward axis has a y part of at least cos 30°, about 0.866, at speed 1.
    for (const Particle& particle : system->particles())
    {
        EXPECT_LE(glm::length(particle.position), 0.5f + 1e-4f);
        EXPECT_NEAR(glm::length(particle.velocity), 1.0f, 1e-4f);
        EXPECT_GE(particle.velocity.y, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown)
{
    ParticleSystem* system = AddSystem();
    system->main.gravityModifier = 1.0f;
    system->Emit(1);
    for (int i = 0; i < 10; ++i)
    {
        system->Simulate(0.1f);
    }
    // One second of gravity gives -9.81. The fall is near 4.9 but depends on how each step is
    // integrated, so the position is checked only against a looser limit.
    EXPECT_NEAR(system->particles()[0].velocity.y, -9.81f, 1e-3f);
    EXPECT_LT(system->particles()[0].position.y, -4.0f);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhatTheParticlesFollow)
{
    GameObject* car = GameObject::Create("car");
    GameObject* body = GameObject::Create("body", &car->transform());
    ParticleSystem* local = AddSystem("local", &body->transform());
    ParticleSystem* world = AddSystem("world", &body->transform());
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ParticleSystem* custom = AddSystem("custom", &body->transform());
    custom->main.simulationSpace = ParticleSystemSimulationSpace::Custom;
    custom->main.customSimulationSpace = &car->transform();
    // Emits while everything stands at the origin, so later differences come only from which
    // objects the particles follow.
    for (ParticleSystem* system : {local, world, custom})
    {
        system->Emit(1);
    }
    const auto worldPosition = [](const ParticleSystem* system)
    { return glm::vec3(system->simulationToWorld() * glm::vec4(system->particles()[0].position, 1.0f)); };

    car->transform().SetPosition(glm::vec3(0, 0, 10));      // the whole car moves
    body->transform().SetLocalPosition(glm::vec3(3, 0, 0)); // and the body within it
    // Local particles follow both moves, world particles neither, and custom ones just the car,
    // whose transform was named as their space.
    EXPECT_NEAR(glm::distance(worldPosition(local), glm::vec3(3, 0, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(worldPosition(world), glm::vec3(0, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(worldPosition(custom), glm::vec3(0, 0, 10)), 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ColourAndSizeBlendOverTheLifetime)
{
    ParticleSystem* system = AddSystem();
    system->main.startLifetime = {2.0f, 2.0f};
    system->main.startSize = {0.5f, 0.5f};
    system->main.startColor = glm::vec4(1, 0.5f, 0, 1);
    system->overLifetime.colorTo = glm::vec4(1, 1, 1, 0);
    system->overLifetime.sizeTo = 3.0f;
    system->Emit(1);
    system->Simulate(1.0f);
    const Particle& particle = system->particles()[0];
    // The end values act as factors on the start values, not as replacements. At half of the 2
    // second life alpha is 1 × 0.5, green stays 0.5 × 1 where a plain blend to 1 would give 0.75,
    // and size is 0.5 × 2, halfway between factors 1 and 3.
    EXPECT_NEAR(particle.Color(system->overLifetime).a, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.Color(system->overLifetime).g, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.Size(system->overLifetime), 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, LeavesTheGlobalRandomGeneratorAlone)
{
    Random::InitState(42);
    const Random::State before = Random::state();
    ParticleSystem* system = AddSystem();
    // A wide angle and a radius give the emitter directions and positions to pick at random, so
    // drawing from the global generator would change its state.
    system->shape.angle = 180.0f;
    system->shape.radius = 1.0f;
    system->Emit(20);
    system->Simulate(0.5f);
    const Random::State after = Random::state();
    EXPECT_EQ(before.s0, after.s0);
    EXPECT_EQ(before.s3, after.s3);
}
