/*
 * Loads bundles written to a temporary folder and checks the objects, data and error messages that
 * come out. The fixture registers two test types and one shorthand, so that content can name them
 * as it would name the engine's own. Most tests write files, request one asset and step a frame,
 * because a request completes on a later frame and not in the call. The manager and the factories
 * are static, so the fixture unloads bundles around each test. The last tests feed it extreme
 * input: very deep nesting, long template chains and a file that is not a regular one.
 */
#include "engine/assets/AssetBundleManager.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace
{
using engine::AssetBundleManager;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// A component with one field of each kind a factory reads.
class Gadget : public engine::Component
{
public:
    int count = 0;
    // Refers to an object inside the built asset, found by its path.
    engine::Ref<GameObject> target;
    // Points at the bundle's own template, not at a copy of it.
    GameObject* prefab = nullptr;
};

// An asset that is plain data and has no GameObject; it is read through GetData and not through
// asset().
class Score : public engine::DataAsset
{
public:
    int points = 0;
    GameObject* prize = nullptr;
};

class AssetBundleManagerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        AssetBundleManager::UnloadAllAssetBundles();
        AssetBundleManager::SetBaseLocation(m_Content.path().string() + "/");
        engine::AssetFactories::RegisterComponent("Gadget",
                                                  [](GameObject& object, engine::AssetReader& fields)
                                                  {
                                                      auto* gadget = object.AddComponent<Gadget>();
                                                      gadget->count = fields.Int("count", 0);
                                                      // A path through child names, such as Body/Seat
                                                      // below the car. A path that leads nowhere is logged
                                                      // with the field's place in the file.
                                                      gadget->target = fields.ObjectAt("target");
                                                      gadget->prefab = fields.Template("prefab");
                                                  });
        engine::AssetFactories::RegisterDataAsset("Score",
                                                  [](engine::AssetReader& fields)
                                                  {
                                                      auto score = std::make_unique<Score>();
                                                      // Makes an absent field an error. The 0 passed to
                                                      // Int is a fallback value and reports nothing about
                                                      // absence by itself.
                                                      fields.Require("points");
                                                      score->points = fields.Int("points", 0);
                                                      score->prize = fields.Template("prize");
                                                      return score;
                                                  });
        // With this, {"gadget": 7} stands for an object named Gadget that has a Gadget component
        // with a count of 7.
        engine::AssetFactories::RegisterShorthand("gadget", engine::Shorthand{"Gadget", "count", "Gadget"});
    }

    void TearDown() override
    {
        AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        const auto path = m_Content.path() / relative;
        // Lets a test write to a nested path such as game/parts/prize.json without preparing the
        // folders.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes here, so the file is complete before a load is requested.
        std::ofstream(path) << text;
    }

    std::shared_ptr<engine::AssetRequest> LoadNow(const std::string& bundle, const std::string& asset)
    {
        auto request = AssetBundleManager::LoadAssetAsync(bundle, asset);
        // One frame is enough for the request to finish, whether it succeeds or fails, so callers
        // can read the asset and the log straight away.
        Step();
        return request;
    }

    testing_support::TempDir m_Content;
};

TEST_F(AssetBundleManagerTest, RequestCompletesOnALaterFrame)
{
    Write("things.json", R"({"assets": {"Box": {"layer": 8, "position": [1, 2, 3]}}})");
    auto request = AssetBundleManager::LoadAssetAsync("things", "Box");
    // Not done on return even for a tiny file that is already on disk. Callers can therefore start
    // waiting after the call without missing the completion.
    EXPECT_FALSE(request->isDone());
    Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->asset(), nullptr);
    EXPECT_EQ(request->asset()->name(), "Box");
    EXPECT_EQ(request->asset()->layer(), 8);
    EXPECT_EQ(request->asset()->transform().localPosition(), glm::vec3(1, 2, 3));
    // What a request hands out is a template that belongs to no scene.
    EXPECT_EQ(request->asset()->scene(), nullptr);
}

TEST_F(AssetBundleManagerTest, RoutineAwaitsTheRequest)
{
    Write("things.json", R"({"assets": {"Box": {}}})");
    GameObject* found = nullptr;
    // The result goes through a reference parameter and not a capture. Parameters are stored in
    // the coroutine's frame, while captures live in the lambda object, a temporary that is gone
    // when this statement ends and before the routine resumes.
    engine::RoutineScheduler::StartDetached(
        [](GameObject*& out) -> engine::Routine
        {
            auto request = AssetBundleManager::LoadAssetAsync("things", "Box");
            co_await request->Wait();
            out = request->asset();
        }(found));
    EXPECT_EQ(found, nullptr);
    // Leaves room for two things: the request completing and the waiting routine resuming after
    // it.
    Step(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "Box");
}

TEST_F(AssetBundleManagerTest, BuildsChildrenComponentsPathsAndTemplates)
{
    Write("things.json", R"({
      // comments are allowed
      "assets": {
        "Wheel": {"scale": 0.5, "children": [{"name": "Hub"}]},
        "Car": {
          "children": [
            {"name": "Body", "children": [{"name": "Seat", "active": false}]},
            {"template": "Wheel", "position": [1, 0, 0]}
          ],
          "components": [{"component": "Gadget", "count": 3, "target": "Body/Seat", "prefab": "Wheel"}]
        }
      }})");
    auto request = LoadNow("things", "Car");
    GameObject* car = request->asset();
    ASSERT_NE(car, nullptr);
    auto* gadget = car->GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->count, 3);
    GameObject* seat = gadget->target.Get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->name(), "Seat");
    // An inactive object is still found by its path.
    EXPECT_FALSE(seat->activeSelf());
    // The reference is the same object that the bundle returns for Wheel, so several users share
    // one template.
    EXPECT_EQ(gadget->prefab, AssetBundleManager::GetLoadedAssetBundle("things")->LoadAsset("Wheel"));
    GameObject* wheel = car->Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    // The child's own entry adds a position to what the template brings: the scale of 0.5 and the
    // Hub child come from Wheel.
    EXPECT_EQ(wheel->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(wheel->transform().localScale(), glm::vec3(0.5f));
    EXPECT_NE(wheel->Find("Hub"), nullptr);
}

TEST_F(AssetBundleManagerTest, ShorthandMakesAnObjectWithOneComponent)
{
    Write("things.json", R"({"assets": {"Row": {"children": [{"gadget": 7, "position": [0, 1, 0]}]}}})");
    GameObject* row = LoadNow("things", "Row")->asset();
    ASSERT_NE(row, nullptr);
    // The entry gives no name, so the object takes the one registered with the shorthand.
    GameObject* child = row->Find("Gadget");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0, 1, 0));
    ASSERT_NE(child->GetComponent<Gadget>(), nullptr);
    EXPECT_EQ(child->GetComponent<Gadget>()->count, 7);
}

TEST_F(AssetBundleManagerTest, DataAssetsAndIncludedFiles)
{
    Write(
        "game/main.json",
        R"({"include": ["parts/prize.json"], "assets": {"Table": {"data": "Score", "points": 12, "prize": "Cup"}}})");
    // The include path starts at the folder of the file that contains it: parts/prize.json in
    // game/main.json is this file. Its assets join the same bundle, which is why Table can name
    // Cup directly.
    Write("game/parts/prize.json", R"({"assets": {"Cup": {"layer": 11}}})");
    auto request = LoadNow("game/main", "Table");
    auto* score = request->GetData<Score>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->points, 12);
    ASSERT_NE(score->prize, nullptr);
    EXPECT_EQ(score->prize->layer(), 11);
}

TEST_F(AssetBundleManagerTest, ManifestListsBundlesInOrderAndGuardsLoads)
{
    // Deliberately unsorted, so the check below shows that the manifest's order is kept.
    Write("manifest.json", R"({"bundles": ["characters/b", "themes/t", "characters/a"]})");
    // The file exists and is valid. Its refusal below therefore comes from the manifest alone.
    Write("other.json", R"({"assets": {"X": {}}})");
    // Once a manifest has been read, just the bundles listed in it may load. The tests that never
    // call this load by file name without any listing.
    auto init = AssetBundleManager::Initialize();
    Step();
    ASSERT_TRUE(init->isDone());
    EXPECT_TRUE(AssetBundleManager::isInitialized());
    EXPECT_EQ(AssetBundleManager::GetAllAssetBundles(),
              (std::vector<std::string>{"characters/b", "themes/t", "characters/a"}));
    LogCapture log;
    auto request = LoadNow("other", "X");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'other' is not listed in manifest.json"));
}

struct ErrorCase
{
    // Used in the test's name after its spaces are replaced, and shown when the message is not
    // found.
    const char* label;
    const char* file;
    const char* expected;
};

class AssetErrorTest : public AssetBundleManagerTest, public testing::WithParamInterface<ErrorCase>
{
};

TEST_P(AssetErrorTest, MessageNamesFileAssetAndField)
{
    // A subfolder, so that the messages have to carry the path within the content and not just the
    // file name.
    Write("bad/things.json", GetParam().file);
    Write("bad/good.json", R"({"assets": {"Fine": {}}})");
    LogCapture log;
    LoadNow("bad/things", "Broken");
    // Looks for one message and does not count them: some of these files have no asset named
    // Broken, so asking for it can add an error of its own.
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().expected)) << GetParam().label;
    // The failure stays inside its bundle: the next one loads normally.
    EXPECT_NE(LoadNow("bad/good", "Fine")->asset(), nullptr);
}

// Expected texts are fragments, so a case fixes the part that leads an author to the mistake:
// file, asset and a field path with indices, such as children[0].components[0]. The value 1e39 is
// a valid double but lies above the largest float, about 3.4e38, so it must be caught before it is
// narrowed to infinity.
INSTANTIATE_TEST_SUITE_P(
    Loader, AssetErrorTest,
    testing::Values(
        ErrorCase{"bad json", R"({"assets": {"Broken": {"layer": 8,}}})",
                  "bad/things.json: parse error at line 1, column"},
        ErrorCase{"missing field", R"({"assets": {"Broken": {"data": "Score"}}})",
                  "bad/things.json: asset 'Broken', field 'points': missing"},
        ErrorCase{
            "unknown component",
            R"({"assets": {"Broken": {"children": [{"components": [{"component": "Wobble"}]}]}}})",
            "bad/things.json: asset 'Broken', field 'children[0].components[0].component': unknown component "
            "type 'Wobble'"},
        ErrorCase{"wrong type",
                  R"({"assets": {"Broken": {"components": [{"component": "Gadget", "count": "x"}]}}})",
                  "asset 'Broken', field 'components[0].count': expected a whole number"},
        ErrorCase{"typo", R"({"assets": {"Broken": {"positon": [0, 0, 0]}}})",
                  "asset 'Broken', field 'positon': unknown field"},
        ErrorCase{"bad path",
                  R"({"assets": {"Broken": {"components": [{"component": "Gadget", "target": "Nope"}]}}})",
                  "field 'components[0].target': no object at the path 'Nope'"},
        ErrorCase{"unknown template", R"({"assets": {"Broken": {"template": "Ghost"}}})",
                  "asset 'Broken', field 'template': no object asset named 'Ghost'"},
        ErrorCase{"template loop", R"({"assets": {"Broken": {"children": [{"template": "Broken"}]}}})",
                  "'Broken' is built from itself"},
        ErrorCase{"missing file", R"({"include": ["nowhere.json"], "assets": {}})",
                  "bad/nowhere.json: can't be read"},
        ErrorCase{"escaping include", R"({"include": ["../secret.json"], "assets": {}})",
                  "is not a relative path inside the bundle's folder"},
        ErrorCase{"scale beyond float", R"({"assets": {"Broken": {"scale": [1e39, 1, 1]}}})",
                  "asset 'Broken', field 'scale': expected [x, y, z], each number within a float's range"},
        ErrorCase{"number beyond float",
                  R"({"assets": {"Broken": {"components": [{"component": "Gadget", "count": 1}],
                                           "position": -1e39}}})",
                  "asset 'Broken', field 'position': expected [x, y, z]"}),
    [](const testing::TestParamInfo<ErrorCase>& param)
    {
        std::string name = param.param.label;
        // Names of parameterised tests may not contain spaces, so "bad json" becomes bad_json. The
        // labels have to stay distinct after this.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(AssetBundleManagerTest, BadValueKeepsTheRestOfTheAsset)
{
    Write("things.json", R"({"assets": {"Box": {"layer": "eight", "position": [4, 5, 6]}}})");
    LogCapture log;
    GameObject* box = LoadNow("things", "Box")->asset();
    ASSERT_NE(box, nullptr);
    // The unreadable layer stays at 0 while the position next to it is still applied: one bad
    // field does not cost the whole asset.
    EXPECT_EQ(box->layer(), 0);
    EXPECT_EQ(box->transform().localPosition(), glm::vec3(4, 5, 6));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AssetBundleManagerTest, BundleNameThatLeavesTheFolderIsRefused)
{
    LogCapture log;
    auto request = LoadNow("../outside", "X");
    // A refused request still completes, with a null asset, so a routine waiting for it is not
    // left hanging.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bundle name '../outside' is not a relative path"));
}

} // namespace

namespace
{
TEST_F(AssetBundleManagerTest, EngineCollidersAndLayerNames)
{
    Write("things.json", R"({"assets": {"Gate": {"layer": "Trigger",
        "components": [{"component": "BoxCollider", "center": [0, 5, 0], "size": [10, 10, 1], "isTrigger": true}]}}})");
    GameObject* gate = LoadNow("things", "Gate")->asset();
    ASSERT_NE(gate, nullptr);
    // The layer is given by name here and by number in other tests; both forms are accepted for
    // the same field.
    EXPECT_EQ(gate->layer(), engine::LayerMask::k_Trigger);
    auto* box = gate->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), glm::vec3(0, 5, 0));
    EXPECT_EQ(box->size(), glm::vec3(10, 10, 1));
}
} // namespace

namespace
{
TEST_F(AssetBundleManagerTest, PartsBuildAModelOfPrimitives)
{
    Write("things.json", R"({"assets": {"Cone": {"layer": "Obstacle",
        "parts": [{"name": "body", "shape": "cone", "color": "#FF8800"}, {"name": "base", "shape": "box"}]}}})");
    GameObject* cone = LoadNow("things", "Cone")->asset();
    ASSERT_NE(cone, nullptr);
    // One renderer for each entry in parts.
    EXPECT_EQ(cone->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u);
}

TEST_F(AssetBundleManagerTest, BadModelNamesTheAsset)
{
    Write("things.json", R"({"assets": {"Blob": {"parts": [{"shape": "blob"}]}}})");
    LogCapture log;
    LoadNow("things", "Blob");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "things.json: asset 'Blob'"));
}
} // namespace

// Text nested 100,000 deep, followed by more members: building its tree recursed once per level.
TEST_F(AssetBundleManagerTest, AFileNestedTooDeeplyIsRefusedAndTheRestOfTheBundleLoads)
{
    constexpr size_t k_Levels = 100000;
    // The bad text sits in an included file, so the test can ask whether the including file's own
    // asset survives.
    Write("deep.json", R"({"include": ["deeper.json"], "assets": {"Fine": {}}})");
    // The brackets are balanced and the text is valid JSON, so it can be refused for its depth
    // alone. The members after the nested value check that reading does not go wrong once the deep
    // part has been given up.
    Write("deeper.json", R"({"assets": {"Deep": {"tag": )" + std::string(k_Levels, '[') +
                             std::string(k_Levels, ']') + R"(, "layer": 8, "active": true}}})");
    LogCapture log;
    EXPECT_NE(LoadNow("deep", "Fine")->asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "deeper.json: nested deeper than 100 levels"));
}

// Each asset's child is made from the next asset: 5,000 levels of templates, each a level of recursion.
TEST_F(AssetBundleManagerTest, ObjectsNestedBeyondTheLimitAreBuiltBare)
{
    // Far beyond the limit, so a builder that followed the whole chain would nest thousands of
    // calls.
    constexpr int k_Chain = 5000;
    std::string assets;
    for (int i = 0; i < k_Chain; ++i)
    {
        // Writes A0 to A4999, each with one child made from the next. A5000, added below, has no
        // children, so every name resolves and the depth is the one thing wrong.
        assets += (i == 0 ? "" : ",") + std::string("\"A") + std::to_string(i) +
                  "\": {\"children\": [{\"template\": \"A" + std::to_string(i + 1) + "\"}]}";
    }
    Write("chain.json", R"({"assets": {)" + assets + R"(, "A5000": {}}})");
    LogCapture log;
    GameObject* top = LoadNow("chain", "A0")->asset();
    ASSERT_NE(top, nullptr);
    int depth = 0;
    // Follows the first child down to an object that has none, which is the one built bare at the
    // limit. With 64 levels that comes after 32 steps and not 5,000.
    for (const GameObject* object = top; !object->children().empty();
         object = object->children().front().get())
    {
        ++depth;
    }
    // Every level is two descriptions: the child and the template it is made from.
    EXPECT_EQ(depth, engine::AssetBuilder::k_MaxObjectDepth / 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "objects nest deeper than 64 levels"));
}

TEST_F(AssetBundleManagerTest, ABundleFileThatIsNotARegularFileIsRefused)
{
    // A pipe with no writer makes an ordinary open for reading wait, so the loader has to see what
    // kind of file it is without blocking, or this test would hang. The assertion matters because
    // a pipe that was never created would be unreadable too, for another reason.
    ASSERT_EQ(::mkfifo((m_Content.path() / "pipe.json").c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(LoadNow("pipe", "Anything")->asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pipe.json: can't be read"));
    // Tells this refusal apart from a file that is simply missing, which is also reported as
    // "can't be read".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is not a regular file"));
}
