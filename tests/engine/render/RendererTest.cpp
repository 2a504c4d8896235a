/*
 * Runs the renderer on a backend that records frames instead of showing them, then checks the
 * records. Each test builds cameras and boxes, calls Step to run frames, and reads the last
 * frame's cameras, drawn renderers and call counts. The tests cover what is drawn, in which order
 * and in how many draw calls, along with sky, UI, particles, viewport, capture and removal.
 * Records describe the latest frame, so a scene change shows up only after another Step.
 */
#include "engine/render/Renderer.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "support/EngineTest.h"

#include <algorithm>

using namespace engine;

class RendererTest : public testing_support::EngineTest
{
protected:
    Renderer& renderer() { return m_Renderer; }
    // The unchecked cast holds only while a Renderer made in these tests has a NullBackend.
    NullBackend& backend() { return static_cast<NullBackend&>(m_Renderer.backend()); }
    const NullFrameRecord& frame() { return backend().lastFrame(); }

    Camera* AddCamera(const char* name, float depth = 0.0f)
    {
        Camera* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }

    // The default argument is evaluated at each call, so Material::Create runs again for each box
    // that names no material. Tests about sharing draw calls pass one material in explicitly.
    MeshRenderer* AddBox(const char* name, const glm::vec3& position, int layer = 0,
                         std::shared_ptr<Material> material = Material::Create())
    {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        return object->AddComponent<MeshRenderer>(PrimitiveMesh::Get(PrimitiveType::Box),
                                                  std::move(material));
    }

    static bool Drew(const NullCameraRecord& camera, const MeshRenderer* renderer)
    {
        return std::find(camera.renderers.begin(), camera.renderers.end(), renderer) !=
               camera.renderers.end();
    }

private:
    // Built after the EngineTest base and destroyed before it, so the renderer leaves while the
    // base fixture still exists.
    Renderer m_Renderer;
};

// Six renderers are made and two may be drawn. An inactive object, a disabled component, a missing
// mesh and a template each keep one out, while a child of an active object counts like any other.
TEST_F(RendererTest, DrawsTheEnabledRenderersOfActiveObjectsEveryFrame)
{
    AddCamera("camera");
    MeshRenderer* shown = AddBox("shown", glm::vec3(0, 0, 10));
    MeshRenderer* hidden = AddBox("hidden", glm::vec3(0, 0, 10));
    hidden->gameObject().SetActive(false);
    MeshRenderer* disabled = AddBox("disabled", glm::vec3(0, 0, 10));
    disabled->SetEnabled(false);
    MeshRenderer* empty = AddBox("empty", glm::vec3(0, 0, 10));
    empty->SetMesh(nullptr);
    MeshRenderer* child = AddBox("child", glm::vec3(0, 0, 12));
    child->transform().SetParent(&shown->transform());
    const auto prefab = GameObject::CreateTemplate("prefab");
    prefab->AddComponent<MeshRenderer>(PrimitiveMesh::Get(PrimitiveType::Box), Material::Create());

    Step();
    ASSERT_EQ(frame().cameras.size(), 1u);
    EXPECT_EQ(frame().meshDraws(), 2);
    EXPECT_TRUE(Drew(frame().cameras[0], shown));
    EXPECT_TRUE(Drew(frame().cameras[0], child));
    EXPECT_EQ(backend().framesPresented(), 1);
    Step(2);
    // The count runs on across frames: one from the first Step and two from Step(2).
    EXPECT_EQ(backend().framesPresented(), 3);
}

// No scene is loaded here; marking the object as kept must not by itself drop it from the frame.
TEST_F(RendererTest, ObjectsKeptAcrossLoadsAreDrawnToo)
{
    AddCamera("camera");
    MeshRenderer* kept = AddBox("kept", glm::vec3(0, 0, 10));
    DontDestroyOnLoad(kept->gameObject());
    Step();
    EXPECT_TRUE(Drew(frame().cameras[0], kept));
}

TEST_F(RendererTest, CamerasDrawInDepthOrderWithTheLayersOfTheirMask)
{
    constexpr int k_UiLayer = 5;
    // The overlay is created first but has the greater depth, so the order checked below can't
    // come from creation order.
    Camera* overlay = AddCamera("overlay", 1.0f);
    overlay->SetCullingMask(1u << k_UiLayer);
    overlay->SetClearFlags(CameraClearFlags::Depth);
    Camera* world = AddCamera("world", 0.0f);
    // Clearing bit 5 leaves the other layers in the mask. The two masks don't overlap, so each box
    // belongs to exactly one camera even though both boxes stand in the same place.
    world->SetCullingMask(Camera::k_Everything & ~(1u << k_UiLayer));
    MeshRenderer* track = AddBox("track", glm::vec3(0, 0, 10));
    MeshRenderer* driver = AddBox("driver", glm::vec3(0, 0, 10), k_UiLayer);

    Step();
    ASSERT_EQ(frame().cameras.size(), 2u);
    EXPECT_EQ(frame().cameras[0].camera, world);
    EXPECT_EQ(frame().cameras[1].camera, overlay);
    EXPECT_TRUE(Drew(frame().cameras[0], track));
    EXPECT_FALSE(Drew(frame().cameras[0], driver));
    EXPECT_TRUE(Drew(frame().cameras[1], driver));
    EXPECT_FALSE(Drew(frame().cameras[1], track));
}

TEST_F(RendererTest, LeavesOutWhatIsBehindTheCameraOrBeyondItsFarPlane)
{
    Camera* camera = AddCamera("camera");
    camera->SetFarClipPlane(100.0f);
    // The camera stands at the origin looking along +z. This unit box spans z from -5.5 to -4.5,
    // wholly behind it; the next one begins at 149.5, past the far plane at 100.
    MeshRenderer* behind = AddBox("behind", glm::vec3(0, 0, -5));
    MeshRenderer* beyond = AddBox("beyond", glm::vec3(0, 0, 150));
    MeshRenderer* near = AddBox("near", glm::vec3(0, 0, 0.1f)); // straddles the near plane
    MeshRenderer* aside =
        AddBox("aside", glm::vec3(40, 0, 20)); // outside the view, but bending may bring it in

    Step();
    const NullCameraRecord& drawn = frame().cameras[0];
    EXPECT_FALSE(Drew(drawn, behind));
    EXPECT_FALSE(Drew(drawn, beyond));
    EXPECT_TRUE(Drew(drawn, near));
    EXPECT_TRUE(Drew(drawn, aside));
}

// Opaque items go near to far so that the depth test can reject hidden pixels early. Blending
// needs what lies behind to be there already, so transparent items come last, farthest first.
TEST_F(RendererTest, DrawsOpaqueNearToFarThenTransparentFarToNear)
{
    AddCamera("camera");
    auto glass = Material::Create(glm::vec4(1, 1, 1, 0.5f));
    glass->SetBlendMode(BlendMode::Transparent);
    MeshRenderer* farSolid = AddBox("farSolid", glm::vec3(0, 0, 30));
    MeshRenderer* nearGlass = AddBox("nearGlass", glm::vec3(0, 0, 5), 0, glass);
    MeshRenderer* nearSolid = AddBox("nearSolid", glm::vec3(0, 0, 5));
    MeshRenderer* farGlass = AddBox("farGlass", glm::vec3(0, 0, 30), 0, glass);

    Step();
    // Comparing the whole list also proves that nothing is drawn twice. The boxes were created in
    // a different order, so sorting has to produce this one.
    const std::vector<const MeshRenderer*> expected = {nearSolid, farSolid, farGlass, nearGlass};
    EXPECT_EQ(frame().cameras[0].renderers, expected);
}

// Alike opaque items share one draw call, mirrored placements of a shape that is its own mirror image too;
// what differs per renderer and a mirrored picture get calls of their own, and transparent items share one
// only with alike ones next to them in their far-to-near order.
TEST_F(RendererTest, AlikeOpaqueItemsShareOneDrawCall)
{
    // Calls accumulate step by step: the scene keeps its boxes between the checks, so each
    // expected count includes what was added earlier.
    AddCamera("camera");
    auto paint = Material::Create(glm::vec4(1, 0, 0, 1));
    for (int i = 0; i < 5; ++i)
    {
        AddBox("box", glm::vec3(static_cast<float>(i), 0, 10), 0, paint);
    }
    Step();
    EXPECT_EQ(frame().drawCalls(), 1);
    EXPECT_EQ(frame().meshDraws(), 5) << "every renderer is still drawn";

    MaterialPropertyBlock phase;
    // A property block usually sets a renderer apart, but this value can differ between instances
    // of one draw call.
    phase.SetFloat("_RotationOffset", 30.0f);
    AddBox("phased", glm::vec3(0, 1, 10), 0, paint)->SetPropertyBlock(phase);
    Step();
    EXPECT_EQ(frame().drawCalls(), 1) << "a spin phase travels with its instance";

    // A negative scale on one axis flips the winding. Flipping y equals flipping x plus a half
    // turn about z, so symmetry across x is enough for both boxes.
    AddBox("mirrored", glm::vec3(0, 3, 10), 0, paint)->transform().SetLocalScale(glm::vec3(-1, 1, 1));
    AddBox("upside down", glm::vec3(0, 3, 12), 0, paint)->transform().SetLocalScale(glm::vec3(1, -1, 1));
    Step();
    EXPECT_EQ(frame().drawCalls(), 1) << "a box is its own mirror image";

    MaterialPropertyBlock tint;
    tint.SetColor("_Color", glm::vec4(0, 1, 0, 1));
    AddBox("tinted", glm::vec3(0, 2, 10), 0, paint)->SetPropertyBlock(tint);
    auto picture = Material::Create();
    picture->SetMainTexture(std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 0, 0, 255}));
    AddBox("pictured", glm::vec3(0, 4, 10), 0, picture);
    AddBox("pictured mirrored", glm::vec3(0, 4, 12), 0, picture)
        ->transform()
        .SetLocalScale(glm::vec3(-1, 1, 1));
    AddBox("other", glm::vec3(0, 4, 10));
    auto glass = Material::Create(glm::vec4(1, 1, 1, 0.5f));
    glass->SetBlendMode(BlendMode::Transparent);
    AddBox("glass", glm::vec3(0, 5, 10), 0, glass);
    AddBox("glass", glm::vec3(0, 6, 14), 0, glass);
    Step();
    // In order: the eight painted boxes, the tinted one, the picture and its mirrored copy, the
    // box with its own material, and the two panes of glass.
    EXPECT_EQ(frame().drawCalls(), 1 + 1 + 2 + 1 + 1) << "alike glass next to each other far to near";
    // Eight painted, one tinted, two pictured, one other and two glass boxes make 14.
    EXPECT_EQ(frame().meshDraws(), 14);

    auto smoke = Material::Create(glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    smoke->SetBlendMode(BlendMode::Transparent);
    // At 12 the smoke falls between the panes at 14 and 10. Drawing far to near gives glass,
    // smoke, glass, so the panes can no longer share a call without breaking the blending order.
    AddBox("smoke", glm::vec3(0, 5, 12), 0, smoke);
    Step();
    EXPECT_EQ(frame().drawCalls(), 1 + 1 + 2 + 1 + 3) << "smoke between two panes of glass";
    EXPECT_EQ(frame().meshDraws(), 15);
}

// Three states in turn: no skybox set, a skybox with the camera's default clear flags, and a
// skybox with a camera that asks for a solid colour.
TEST_F(RendererTest, ClearsToTheSkyOnlyForSkyCamerasWhenThereIsASky)
{
    Camera* camera = AddCamera("camera");
    Step();
    EXPECT_FALSE(frame().cameras[0].drewSky);
    RenderSettings::SetSkybox(Material::Create());
    Step();
    EXPECT_TRUE(frame().cameras[0].drewSky);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    Step();
    EXPECT_FALSE(frame().cameras[0].drewSky);
}

// No camera is added, so the UI is drawn even in a frame without one. The second Step shows that
// commands last a single frame and must be added again.
TEST_F(RendererTest, DrawsTheUiListOverTheFrameAndClearsIt)
{
    UiDrawList::Get().Add(UiDrawCommand{});
    UiDrawList::Get().Add(UiDrawCommand{});
    Step();
    EXPECT_EQ(frame().uiCommands, 2);
    EXPECT_TRUE(UiDrawList::Get().commands().empty());
    Step();
    EXPECT_EQ(frame().uiCommands, 0);
}

TEST_F(RendererTest, DrawsOneQuadPerLiveParticleOfTheLayersShown)
{
    Camera* camera = AddCamera("camera");
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    // With no steady emission, the burst at time 0 is the sole source and the count is exactly 7.
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.bursts = {ParticleBurst{0.0f, 7}};
    sparks->transform().SetPosition(glm::vec3(0, 0, 10));
    Step();
    EXPECT_EQ(sparks->particleCount(), 7);
    EXPECT_EQ(frame().particleQuads(), 7);
    // Shows layer 3 alone, while the sparks stay on the layer they were created with.
    camera->SetCullingMask(1u << 3);
    Step();
    EXPECT_EQ(frame().particleQuads(), 0);
}

TEST_F(RendererTest, KeepsTheCameraAspectToItsViewport)
{
    Camera* camera = AddCamera("camera");
    camera->SetRect(glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    backend().SetSize(glm::ivec2(800, 400));
    Step();
    // Half of 800 by all of 400 is a 400 x 400 viewport, so the aspect is 1 and not the window's
    // 2.
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    EXPECT_EQ(renderer().frameSize(), glm::ivec2(800, 400));
}

TEST_F(RendererTest, CaptureWithoutAPictureIsLoggedAndAnswersNull)
{
    AddCamera("camera");
    LogCapture log;
    renderer().RequestCapture();
    Step();
    EXPECT_EQ(renderer().lastCapture(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't capture the frame"));
    // Emptying the log separates the frames: a failed request is dropped after one attempt and not
    // repeated in the next frame.
    log.Clear();
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RendererTest, RemovesItselfFromTheFrameWhenDestroyed)
{
    AddCamera("camera");
    // Held by pointer so it can be destroyed mid-test, while the fixture's own renderer keeps
    // running beside it.
    auto extra = std::make_unique<Renderer>();
    auto& extraBackend = static_cast<NullBackend&>(extra->backend());
    Step();
    EXPECT_EQ(extraBackend.framesPresented(), 1);
    // Leaves extraBackend dangling, so the check that follows reads the fixture's backend instead.
    extra.reset();
    Step(); // would touch the destroyed renderer if it were still registered
    EXPECT_EQ(backend().framesPresented(), 2);
}
