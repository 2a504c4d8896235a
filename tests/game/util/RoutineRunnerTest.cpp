/*
 * Exercises the one shared object that runs routines independently of scenes. A request through
 * instance() or StartStaticRoutine creates it when there is none, and later requests find the same
 * one until it is disabled or destroyed. An endless counting routine serves as the probe: its
 * count shows how often it was resumed, its handle whether it still runs.
 */
#include "game/util/RoutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace
{

Routine CountFrames(int* frames)
{
    while (true)
    {
        ++*frames;
        co_await NextFrame();
    }
}

class RoutineRunnerTest : public testing_support::EngineTest
{
};

TEST_F(RoutineRunnerTest, OneRunnerOnItsOwnObjectKeptAcrossLoads)
{
    RoutineRunner* first = RoutineRunner::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RoutineRunner::instance(), first);
    EXPECT_EQ(first->gameObject().name(), "RoutineRunner");
    EXPECT_EQ(first->gameObject().scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::FindObjectsOfType<RoutineRunner>().size(), 1u);
}

TEST_F(RoutineRunnerTest, RoutinesOutliveTheSceneThatStartedThem)
{
    SceneManager::RegisterScene("Main", [](Scene&) {});
    SceneManager::RegisterScene("Garage", [](Scene&) {});
    SceneManager::LoadScene("Main");
    Step();
    int frames = 0;
    RoutineHandle handle = RoutineRunner::StartStaticRoutine(CountFrames(&frames));
    SceneManager::LoadScene("Garage");
    Step(3);
    EXPECT_TRUE(handle.IsRunning());
    // Starting the routine runs it to its first wait, which counts 1; the three steps after the
    // load was requested add 3.
    EXPECT_EQ(frames, 4);
}

TEST_F(RoutineRunnerTest, DisablingTheRunnerDestroysItAndTheNextRequestCreatesANewOne)
{
    RoutineRunner* first = RoutineRunner::instance();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> firstObject = &first->gameObject();
    int frames = 0;
    RoutineHandle handle = RoutineRunner::StartStaticRoutine(CountFrames(&frames));
    first->SetEnabled(false);

    RoutineRunner* second = RoutineRunner::instance();
    EXPECT_NE(second, first) << "a new runner at once, not the one on its way out";
    // The disabled runner goes during this step, so its object and routine are checked only
    // afterwards.
    Step();
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(handle.IsRunning()) << "its routines went with it";
    EXPECT_EQ(RoutineRunner::instance(), second);
    EXPECT_EQ(SceneManager::FindObjectsOfType<RoutineRunner>().size(), 1u);
}

TEST_F(RoutineRunnerTest, DestroyedRunnerIsReplaced)
{
    RoutineRunner* runner = RoutineRunner::instance();
    ASSERT_NE(runner, nullptr);
    Ref<RoutineRunner> first = runner;
    DestroyImmediate(&runner->gameObject());
    // No step is needed here, as DestroyImmediate takes effect within the call.
    EXPECT_FALSE(first);
    RoutineRunner* second = RoutineRunner::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isActiveAndEnabled());
}

} // namespace
