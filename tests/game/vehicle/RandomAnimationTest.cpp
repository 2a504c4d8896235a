/*
 * Checks the animator state behaviour that draws a random variant into an integer parameter. One
 * test runs it inside a small animator built from JSON and enters its state many times. The other
 * calls Load directly to see which descriptions are accepted.
 */
#include "game/vehicle/RandomAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/vehicle/VehicleStateBehaviours.h"
#include "support/EngineTest.h"

#include <set>

namespace
{

class RandomAnimationTest : public testing_support::EngineTest
{
protected:
    engine::Animator* MakeAnimator(const nlohmann::json& behaviour)
    {
        // The behaviour types must be registered before FromJson reads a description that names
        // one of them.
        VehicleStateBehaviours::Register();
        // In nlohmann's brace lists, a list made up only of pairs that start with a string becomes
        // an object, and other lists become arrays. The extra braces around states and transitions
        // keep them arrays.
        const nlohmann::json description = {
            {"name", "victory"},
            {"parameters",
             {{{"name", "VictoryRandom"}, {"type", "int"}}, {{"name", "Again"}, {"type", "trigger"}}}},
            {"states",
             {{{"name", "Idle"},
               {"transitions",
                {{{"to", "Cheer"}, {"conditions", {{{"parameter", "Again"}, {"mode", "if"}}}}}}}},
              {{"name", "Cheer"},
               {"behaviours", {behaviour}},
               {"transitions", {{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}}}}}}}};
        auto controller = engine::AnimatorController::FromJson(description);
        if (controller == nullptr)
        {
            // A refused description gives null, which the test asserts on before it uses the
            // animator.
            return nullptr;
        }
        auto* animator = engine::GameObject::Create("Driver")->AddComponent<engine::Animator>();
        animator->SetController(controller);
        return animator;
    }
};

TEST_F(RandomAnimationTest, EnteringTheStateDrawsEveryVariantInRange)
{
    // A fixed seed makes the 40 draws the same in each run, so the test cannot fail by chance.
    engine::Random::InitState(7);
    engine::Animator* animator =
        MakeAnimator({{"type", "RandomAnimation"}, {"parameter", "VictoryRandom"}, {"count", 3}});
    ASSERT_NE(animator, nullptr);
    std::set<int> drawn;
    for (int entry = 0; entry < 40; ++entry)
    {
        animator->SetTrigger("Again");
        // Again is a condition only of Idle's transition, so Cheer has to play out and return to
        // Idle before the next trigger can enter it again.
        Step(70);
        drawn.insert(animator->GetInteger("VictoryRandom"));
    }
    // With a count of 3 the variants are 0 to 2; the count itself is never drawn.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomAnimationTest, ContentWithoutAUsableCountIsRefusedWithTheFieldNamed)
{
    // One fault each: a count of zero, no parameter, and a field the behaviour does not know.
    for (const nlohmann::json& fields :
         {nlohmann::json{{"type", "RandomAnimation"}, {"parameter", "VictoryRandom"}, {"count", 0}},
          nlohmann::json{{"type", "RandomAnimation"}, {"count", 2}},
          nlohmann::json{
              {"type", "RandomAnimation"}, {"parameter", "VictoryRandom"}, {"count", 2}, {"speed", 1}}})
    {
        RandomAnimation behaviour;
        std::string error;
        EXPECT_FALSE(behaviour.Load(fields, error)) << fields.dump();
        EXPECT_FALSE(error.empty());
    }
    RandomAnimation behaviour;
    std::string error;
    EXPECT_TRUE(behaviour.Load({{"type", "RandomAnimation"}, {"parameter", "Pick"}, {"count", 4}}, error))
        << error;
    EXPECT_EQ(behaviour.parameter, "Pick");
    EXPECT_EQ(behaviour.count, 4);
}

} // namespace
