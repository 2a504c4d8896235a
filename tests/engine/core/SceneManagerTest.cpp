/*
 * Runs SceneManager through whole frames and checks when loads and unloads take effect, which
 * objects survive them and which callbacks run. The fixture registers three scenes whose builders
 * create one object with a CallRecorder, and the recorders append to one shared list, so the list
 * gives the order of lifecycle calls across scenes. A test asks for a change, calls Step() so that
 * the end of a frame can apply it, then reads the loaded state and the list. Some requests come
 * from between frames and others from an UpdateHook inside one, since game code asks from inside.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "tests/engine/core/CoreTestComponents.h"

using namespace engine;
using core_tests::CallList;
using core_tests::CallRecorder;
using core_tests::UpdateHook;

namespace
{

class SceneManagerTest : public testing_support::EngineTest
{
protected:
    // Each scene holds one object named after it with a recorder labelled the same.
    void SetUp() override
    {
        EngineTest::SetUp();
        Time::SetFixedDeltaTime(1000.0f); // the lists show per-frame calls only
        for (const char* name : {"Main", "Shop", "Garage"})
        {
            // The builder runs when the scene is loaded, not here. Copying name is enough because
            // it points to a string literal, while calls is reached through this, so no load may
            // run once the fixture is gone.
            SceneManager::RegisterScene(
                name,
                [this, name](Scene&) { GameObject::Create(name)->AddComponent<CallRecorder>(&calls, name); });
        }
    }

    // Entries have the form label.Callback, such as "Main.Awake". Tests clear the list when they
    // want to see only what a later step causes.
    CallList calls;
};

TEST_F(SceneManagerTest, SingleLoadCompletesAtTheEndOfTheFrameAndWakesTheBuiltObjects)
{
    SceneManager::LoadScene("Main");
    // The request alone changes nothing; the scene appears when the frame run by Step() ends.
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Main"));
    Step();
    ASSERT_TRUE(SceneManager::IsSceneLoaded("Main"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    // Start and Update are absent because the load finished after this frame's updates. They come
    // with the next Step().
    EXPECT_EQ(calls, (CallList{"Main.Awake", "Main.OnEnable"})) << "woken once the builder has run";
    Step();
    EXPECT_EQ(calls,
              (CallList{"Main.Awake", "Main.OnEnable", "Main.Start", "Main.Update", "Main.LateUpdate"}));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOthersAndSingleLoadReplacesThemAll)
{
    SceneManager::LoadScene("Main");
    Step();
    SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Main"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main") << "an additive load keeps the active scene";

    // Drops the entries of the first two loads, leaving the calls made by the single load.
    calls.clear();
    SceneManager::LoadScene("Garage");
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Garage"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Main.OnDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Shop.OnDestroy"), calls.end());
    EXPECT_EQ(SceneManager::FindObjectsOfType<CallRecorder>().size(), 1u);
}

// Asked for from inside a frame, the way game code asks: done at the end of the next frame.
TEST_F(SceneManagerTest, AsynchronousLoadAndUnloadCompleteOnALaterFrame)
{
    SceneManager::LoadScene("Main");
    Step();
    GameObject* caller = GameObject::Create("caller");
    DontDestroyOnLoad(*caller);
    std::shared_ptr<AsyncOperation> load;
    // The checks below rely on this hook asking once: a second request on the next frame would
    // replace load with a new, unfinished operation.
    caller->AddComponent<UpdateHook>(
        [&load] { load = SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive); });
    Step();
    // The operation exists because Update ran in this frame, but its work waits for the end of the
    // next one.
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Shop"));
    Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Shop"));

    calls.clear();
    std::shared_ptr<AsyncOperation> unload;
    caller->AddComponent<UpdateHook>([&unload] { unload = SceneManager::UnloadSceneAsync("Shop"); });
    Step();
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->isDone());
    // Until the unload completes, the scene still counts as loaded.
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Shop"));
    Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Shop.OnDestroy"), calls.end());
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Main"));
}

TEST_F(SceneManagerTest, LoadAskedForInsideAFrameCompletesAtItsEnd)
{
    GameObject* caller = GameObject::Create("caller");
    // A single load takes away the objects of the scenes it replaces, so the caller is first moved
    // to the persistent scene.
    DontDestroyOnLoad(*caller);
    caller->AddComponent<UpdateHook>([] { SceneManager::LoadScene("Main"); });
    Step();
    // One Step() is enough here, while LoadSceneAsync asked for in the same way needs two.
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Main"));
}

TEST_F(SceneManagerTest, NamesAreMatchedWithoutRegardToCase)
{
    EXPECT_TRUE(SceneManager::HasScene("shop"));
    SceneManager::LoadScene("SHOP");
    Step();
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Shop"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("shop"));
    EXPECT_EQ(SceneManager::GetSceneByName("sHoP")->name(), "Shop") << "the registered spelling is kept";
}

TEST_F(SceneManagerTest, ObjectKeptAcrossLoadsSurvivesASingleLoad)
{
    SceneManager::LoadScene("Main");
    Step();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<CallRecorder>(&calls, "kept");
    // The handle can be tested after the load; the raw pointer would not tell whether the object
    // is still alive.
    Ref<GameObject> handle = kept;
    DontDestroyOnLoad(*kept);
    EXPECT_EQ(kept->scene(), &SceneManager::PersistentScene());

    SceneManager::LoadScene("Garage");
    // The load completes at the end of the first frame and the second runs after it. One update in
    // each gives the count of 2 below.
    Step(2);
    EXPECT_TRUE(handle);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "kept.OnDisable"), calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "kept.Update"), 2) << "it keeps running";
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the persistent scene is not counted";
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndNothingChanges)
{
    SceneManager::LoadScene("Main");
    Step();
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Elsewhere"), nullptr);
    // "Shop" is registered but not loaded, so this is a different failure from the two
    // unregistered names above.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Shop"), nullptr);
    // Two frames give a wrongly queued request time to complete before the state is checked.
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Elsewhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Shop' can't be unloaded"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Main"));
}

TEST_F(SceneManagerTest, ListenersHearEveryCompletedLoad)
{
    std::vector<std::pair<std::string, LoadSceneMode>> heard;
    // The name is copied into the list, so the record doesn't depend on the scene after the
    // callback returns.
    SceneManager::AddSceneLoadedListener([&heard](Scene& scene, LoadSceneMode mode)
                                         { heard.emplace_back(scene.name(), mode); });
    SceneManager::LoadScene("Main");
    SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
    // Two frames leave room for the asynchronous load to finish later than the plain one.
    Step(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("Main"), LoadSceneMode::Single));
    EXPECT_EQ(heard[1], std::make_pair(std::string("Shop"), LoadSceneMode::Additive));
}

TEST_F(SceneManagerTest, ObjectsCreatedWhileBuildingBelongToTheSceneBeingBuilt)
{
    SceneManager::LoadScene("Main");
    Step();
    SceneManager::LoadScene("Shop", LoadSceneMode::Additive);
    Step();
    Scene* shop = SceneManager::GetSceneByName("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->rootCount(), 1);
    // The builder names no scene when it creates its object. The object lands in Shop although
    // Main is active, so creation follows the scene being built.
    EXPECT_EQ(shop->roots()[0]->name(), "Shop");
    EXPECT_EQ(GameObject::Create("later")->scene(), SceneManager::GetSceneByName("Main"))
        << "afterwards new objects go to the active scene";
}

} // namespace
