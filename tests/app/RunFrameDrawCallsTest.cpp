// A drawn frame of a run in the shipped scene over the shipped content, as vroomly draws it: how many draw
// calls it asks for, and the invincibility blink shown on the car without touching shared materials.
#include "app/GameAppDevices.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "game/autoplay/MainSceneFixture.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/CharacterCollider.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{

// The upper limit for any single frame, not an average over the run.
constexpr int k_MostDrawCalls = 100;

// The int parameter is the seed of the track, so every test here runs once for each seed listed at
// the end.
class RunFrameDrawCallsTest : public MainSceneFixture, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        m_Devices = GameAppDevices::OpenHeadless();
        ASSERT_NE(m_Devices, nullptr);
        // Drawing is switched on before the scene loads, as the tests read their counts from the
        // frames the backend records.
        m_Devices->SetDrawing(true);
        m_Run = LoadMain(true, GetParam());
        ASSERT_NE(m_Run, nullptr);
        // A car that ignores what it hits, so the run goes on for as long as a test drives it.
        SaveManager::instance()->playerCheats.invincible = true;
        // Waits for the run to start, giving up after 400 frames; the assertion below then fails
        // instead of the loop hanging.
        for (int frame = 0; frame < 400 && !m_Run->trackManager->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(m_Run->trackManager->isMoving());
    }

    void TearDown() override
    {
        // The devices go before the fixture takes down the rest, the reverse of the order in
        // SetUp.
        m_Devices.reset();
        MainSceneFixture::TearDown();
    }

    // The record of the last drawn frame, so Step has to come first. The cast to a reference
    // throws if the renderer has any backend other than the null one.
    const engine::NullFrameRecord& Drawn() const
    {
        return dynamic_cast<const engine::NullBackend&>(m_Devices->renderer().backend()).lastFrame();
    }

    CharacterCollider& Collider() const
    {
        return *m_Run->trackManager->characterController->characterCollider;
    }

    // A renderer's property block overrides its material, so the block is asked first and the
    // shared material's colour counts only when the block sets no emission.
    static glm::vec4 DrawnEmission(const engine::MeshRenderer& renderer)
    {
        if (const engine::MaterialPropertyBlock* block = renderer.propertyBlock())
        {
            if (const glm::vec4* emission = block->FindVector(engine::ShaderIds::k_EmissionColor))
            {
                return *emission;
            }
        }
        return renderer.sharedMaterial()->GetColor(engine::ShaderIds::k_EmissionColor);
    }

    // Every renderer of the loaded scenes, hidden ones too.
    static std::vector<engine::MeshRenderer*> SceneRenderers()
    {
        std::vector<engine::MeshRenderer*> renderers;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        {
            for (const auto& root : engine::SceneManager::GetSceneAt(i)->roots())
            {
                root->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
            }
        }
        return renderers;
    }

    GameState* m_Run = nullptr;

private:
    std::unique_ptr<GameAppDevices> m_Devices;
};

TEST_P(RunFrameDrawCallsTest, EveryFrameOfARunInFullSwingAsksForAtMostAHundredDrawCalls)
{
    int most = 0;
    // Starts far above any real count, so the first frame replaces it.
    int fewestRenderers = 1 << 30;
    // Goes through 1500 frames and keeps the worst of each count, so one bad frame is enough to
    // fail.
    for (int frame = 0; frame < 60 * 25; ++frame)
    {
        Step(1, k_Frame);
        most = std::max(most, Drawn().drawCalls());
        fewestRenderers = std::min(fewestRenderers, Drawn().meshDraws());
    }
    EXPECT_LE(most, k_MostDrawCalls) << "the busiest frame";
    // Without this lower bound, a frame that draws next to nothing would pass the limit on draw
    // calls.
    EXPECT_GT(fewestRenderers, 200) << "the frames draw the road, its scenery and the car";
}

TEST_P(RunFrameDrawCallsTest, TheBlinkShowsOnTheCarAndTheDriverOnlyAndEndsWithThePeriod)
{
    const engine::GameObject& driver = Collider().controller->character->gameObject();
    // The emission of each shared material before the blink. It is the reference for all later
    // comparisons, so it has to be filled before SetInvincible.
    std::map<std::shared_ptr<engine::Material>, glm::vec4> emissions;
    for (const engine::MeshRenderer* renderer : SceneRenderers())
    {
        if (const auto& material = renderer->sharedMaterial())
        {
            emissions[material] = material->GetColor(engine::ShaderIds::k_EmissionColor);
        }
    }
    Collider().SetInvincible(1.0f);
    int blinkingFrames = 0;
    // At 60 frames a second, 50 frames last about 0.83 seconds, so the loop ends inside the one
    // second of invincibility.
    for (int frame = 0; frame < 50; ++frame)
    {
        Step(1, k_Frame);
        EXPECT_LE(Drawn().drawCalls(), k_MostDrawCalls);
        bool blinked = false;
        for (const engine::MeshRenderer* renderer : driver.GetComponentsInChildren<engine::MeshRenderer>())
        {
            // One renderer drawn with another emission than its material had is enough to count
            // the frame, and a frame counts once however many renderers differ.
            blinked = blinked || DrawnEmission(*renderer) != emissions[renderer->sharedMaterial()];
        }
        blinkingFrames += blinked ? 1 : 0;
    }
    EXPECT_GT(blinkingFrames, 20) << "the car blinks while invincible";
    for (const engine::MeshRenderer* renderer : SceneRenderers())
    {
        const bool onTheCar = renderer->transform().IsChildOf(driver.transform());
        // A renderer off the car may have a property block for other reasons; it just mustn't set
        // the emission there.
        EXPECT_TRUE(onTheCar || !renderer->HasPropertyBlock() ||
                    renderer->propertyBlock()->FindVector(engine::ShaderIds::k_EmissionColor) == nullptr)
            << renderer->gameObject().name() << " blinks off the car";
    }
    // A material is shared by many renderers, so a blink written into it would show elsewhere and
    // outlast the period.
    for (const auto& [material, emission] : emissions)
    {
        EXPECT_EQ(material->GetColor(engine::ShaderIds::k_EmissionColor), emission) << material->name();
    }
    // Together with the 50 frames above this makes 80, about 1.33 seconds, which is past the end
    // of the period.
    Step(30, k_Frame);
    EXPECT_FALSE(Collider().isInvincible());
    // Hidden renderers are included here, so that none keeps a leftover blink to show when it is
    // next switched on.
    for (const engine::MeshRenderer* renderer : driver.GetComponentsInChildren<engine::MeshRenderer>(true))
    {
        EXPECT_EQ(DrawnEmission(*renderer), emissions[renderer->sharedMaterial()]);
    }
}

// Tracks laid out from a few seeds, the same every time.
INSTANTIATE_TEST_SUITE_P(Tracks, RunFrameDrawCallsTest, testing::Values(7, 1234, 20261225));

} // namespace
