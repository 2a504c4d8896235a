/*
 * Writes small bundles of JSON to a temporary folder, loads them and checks the Animator that the
 * content describes. The good bundle is instantiated and stepped, to show that the controller it
 * names really drives the object. The broken ones go through a parameterised test that looks at
 * the logged error and at the animator left behind. Each test reuses the bundle name "toys", which
 * works because the fixture unloads bundles before and after it.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
using engine::AssetBundleManager;
using engine::GameObject;

// A bundle with one controller and a toy whose body hops while "Moving" is set.
constexpr const char* k_Bundle = R"({"assets": {
  "Hopper": {"data": "AnimatorController", "controller": {
    "name": "hopper",
    "parameters": [{"name": "Moving", "type": "bool"}],
    "states": [
      {"name": "Idle", "transitions": [{"to": "Hop", "conditions": [{"parameter": "Moving", "mode": "if"}]}]},
      {"name": "Hop", "length": 1, "loop": true,
       "poses": [{"part": "Body", "channel": "position", "wave": "constant", "amplitude": [0, 1, 0]}]}
    ]}},
  "Toy": {"children": [{"name": "Body"}],
          "components": [{"component": "Animator", "controller": "Hopper", "speed": 2}]}
}})";

class AnimatorFactoriesTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The manager's state is static and outlives a test. Without this, a "toys" bundle still
        // loaded from before could be used in place of the text this test writes.
        AssetBundleManager::UnloadAllAssetBundles();
        AssetBundleManager::SetBaseLocation(m_Content.path().string() + "/");
    }

    void TearDown() override
    {
        AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }

    const engine::AssetBundle& Load(const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the load below opens the file. A named stream might still hold it in its
        // buffer.
        std::ofstream(m_Content.path() / "toys.json") << text;
        return AssetBundleManager::LoadAssetBundleImmediately("toys");
    }

    // Lives until the fixture is destroyed, which is after TearDown has unloaded the bundles read
    // from it.
    testing_support::TempDir m_Content;
};

TEST_F(AnimatorFactoriesTest, AnObjectOfContentPlaysTheControllerItNames)
{
    const engine::AssetBundle& bundle = Load(k_Bundle);
    auto* asset = dynamic_cast<engine::AnimatorControllerAsset*>(bundle.LoadDataAsset("Hopper"));
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->controller, nullptr);
    GameObject* toy = engine::Instantiate(*bundle.LoadAsset("Toy"));
    auto* animator = toy->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The animator shares the asset's controller object and does not build one of its own.
    EXPECT_EQ(animator->controller(), asset->controller);
    EXPECT_FLOAT_EQ(animator->speed(), 2.0f);

    Step(2);
    // Idle has no poses, so two frames leave the body exactly at its rest of zero.
    EXPECT_EQ(toy->Find("Body")->transform().localPosition(), glm::vec3(0.0f));
    animator->SetBool("Moving", true);
    Step(2);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hop"));
    // An exact comparison works because a constant wave does not depend on the time: amplitude [0,
    // 1, 0] on a rest of zero is the position itself.
    EXPECT_EQ(toy->Find("Body")->transform().localPosition(), glm::vec3(0, 1, 0));
}

struct BrokenCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* bundle;
    const char* message; // part of the one error line
};

std::string CaseName(const testing::TestParamInfo<BrokenCase>& broken)
{
    return broken.param.name;
}

// Takes the folder handling from the plain fixture, so every case starts with no bundle loaded.
class AnimatorFactoriesBrokenTest : public AnimatorFactoriesTest,
                                    public testing::WithParamInterface<BrokenCase>
{
};

// Each problem names the file, the asset and the field; the animator is still made, with no controller.
TEST_P(AnimatorFactoriesBrokenTest, IsReportedWithItsPlaceAndLeavesTheAnimatorEmpty)
{
    engine::LogCapture log;
    const engine::AssetBundle& bundle = Load(GetParam().bundle);
    // Must stay an assertion that ends the test: the next line indexes the first log line, which
    // exists only if the count held. The count also shows that a broken controller is reported
    // once, and not again by the animator that refers to it.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << (log.Lines().empty() ? "" : log.Lines()[0].message);
    const std::string& line = log.Lines()[0].message;
    EXPECT_NE(line.find("toys.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
    // This is the bundle's own object, not an instance. The missing controller is thus a result of
    // loading, before anything is instantiated.
    GameObject* toy = bundle.LoadAsset("Toy");
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(toy->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(toy->GetComponent<engine::Animator>()->controller(), nullptr);
}

// Every bundle needs an asset named Toy with an Animator, because the test inspects it after the
// error. The first two break the controller itself, and their messages lead to the exact state and
// field. The last two break the reference: it is absent, or it names an object where a controller
// is needed.
INSTANTIATE_TEST_SUITE_P(
    Content, AnimatorFactoriesBrokenTest,
    testing::Values(
        BrokenCase{"UnknownState",
                   R"({"assets": {"Bad": {"data": "AnimatorController", "controller": {
                       "states": [{"name": "Idle", "transitions": [{"to": "Nowhere"}]}]}},
                       "Toy": {"components": [{"component": "Animator", "controller": "Bad"}]}}})",
                   "asset 'Bad', field 'controller': state 'Idle' transition 0: no state named 'Nowhere'"},
        BrokenCase{"MisspeltPoseField",
                   R"({"assets": {"Bad": {"data": "AnimatorController", "controller": {
                       "states": [{"name": "Idle", "poses": [{"part": "Body", "wav": "sine"}]}]}},
                       "Toy": {"components": [{"component": "Animator", "controller": "Bad"}]}}})",
                   "field 'controller': states[0].poses[0].wav: unknown field"},
        BrokenCase{"NoController", R"({"assets": {"Toy": {"components": [{"component": "Animator"}]}}})",
                   "asset 'Toy', field 'components[0].controller': missing"},
        BrokenCase{
            "NotAController",
            R"({"assets": {"Box": {}, "Toy": {"components": [{"component": "Animator", "controller": "Box"}]}}})",
            "'Box'"}),
    CaseName);

} // namespace
