// Frame time of the OpenGL renderer on this machine: 300 coloured boxes with fog, a sky and the
// world bending at 540 x 960, next to a frame that only clears and swaps, and next to the same
// scene on the null backend (the renderer's own CPU work: walking the scene, culling, sorting).
// Needs a display (run it under xvfb-run); each GL benchmark skips with a message without one.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace
{
// Times repeated renders of one static scene, with the scene builder passed in as a function
// pointer. The GL benchmarks go through RunGlFrames, which makes a new backend on the one shared
// window and then hands it to RunFrames; the null benchmark calls RunFrames directly. The window
// is opened on the first call and kept until the process ends, and if opening gave null, later
// calls return null too without trying again.
Window* SharedWindow()
{
    static std::unique_ptr<Window> window = []
    {
        WindowSettings settings;
        settings.title = "render bench";
        // With vsync on, a swap could wait for the display's refresh, and the figures would show
        // that wait instead of the rendering cost.
        settings.vsync = false;
        settings.resizable = false;
        return Window::Open(settings);
    }();
    return window.get();
}

void AddCamera(CameraClearFlags clear)
{
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(glm::vec3(0, 3.2f, -6.0f));
    object->transform().LookAt(glm::vec3(0, 1.0f, 8.0f));
    object->AddComponent<Camera>()->SetClearFlags(clear);
}

// Three lanes of 100 boxes, lit, fogged, bent, under a sky.
void BuildBoxes()
{
    AddCamera(CameraClearFlags::Skybox);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(glm::vec3(50, -30, 0));
    sun->AddComponent<Light>();
    // The rows of boxes run to z = 396, well beyond the fog's end distance, so the scene holds
    // both clear and fully fogged boxes.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(glm::vec4(0.8f, 0.92f, 0.98f, 1.0f));
    RenderSettings::SetFogStartDistance(25.0f);
    RenderSettings::SetFogEndDistance(150.0f);
    auto sky = Material::Create();
    std::vector<uint8_t> gradient;
    for (int y = 0; y < 256; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // The largest values, at y = 255, are 60 + 127 = 187 and 140 + 85 = 225, so neither
            // cast overflows a byte. Four bytes a pixel give 4 * 256 * 4 = 4096 bytes, which must
            // match the size passed to the texture below.
            gradient.insert(gradient.end(),
                            {static_cast<uint8_t>(60 + y / 2), static_cast<uint8_t>(140 + y / 3), 250, 255});
        }
    }
    sky->SetMainTexture(std::make_shared<Texture>(4, 256, std::move(gradient)));
    RenderSettings::SetSkybox(sky);
    Shader::SetGlobalFloat("_CurveStrength", 0.002f);
    Shader::SetGlobalFloat("_CurveStrengthX", 0.2f);

    const glm::vec4 palette[] = {{1.0f, 0.35f, 0.3f, 1}, {1.0f, 0.8f, 0.2f, 1},   {0.3f, 0.6f, 1.0f, 1},
                                 {0.4f, 0.85f, 0.4f, 1}, {1.0f, 0.55f, 0.15f, 1}, {0.7f, 0.45f, 0.95f, 1}};
    // Six materials are made once and shared by all 300 boxes, rather than one for each box.
    std::vector<std::shared_ptr<Material>> paints;
    for (const glm::vec4& color : palette)
    {
        paints.push_back(Material::Create(color));
    }
    for (int row = 0; row < 100; ++row)
    {
        for (int lane = -1; lane <= 1; ++lane)
        {
            GameObject* box = GameObject::Create("box");
            box->transform().SetPosition(
                glm::vec3(static_cast<float>(lane) * 2.5f, -0.15f, static_cast<float>(row) * 4.0f));
            box->transform().SetLocalScale(glm::vec3(2.4f, 0.3f, 3.8f));
            // Adding 1 to the lane keeps the index from going negative: row 0, lane -1 gives 0,
            // and row 99, lane 1 gives 101 % 6 = 5. Neighbouring lanes therefore differ in colour.
            box->AddComponent<MeshRenderer>(PrimitiveMesh::Get(PrimitiveType::Box),
                                            paints[static_cast<size_t>((row + lane + 1) % 6)]);
        }
    }
}

// Takes ownership of the backend; null is accepted and selects the null backend. The scene must be
// built after the reset, which would otherwise clear it, and before the first render.
void RunFrames(benchmark::State& state, std::unique_ptr<RenderBackend> backend, void (*build)())
{
    Engine::Reset();
    build();
    Renderer renderer(std::move(backend));
    renderer.Render(); // uploads meshes and pictures before timing
    for (auto _ : state)
    {
        renderer.Render();
        // OpenGL may queue commands and return early, so the frame is finished inside the timed
        // loop to charge its work to the iteration that asked for it.
        renderer.backend().Finish();
    }
    // The renderer is a local and is still alive here; it is destroyed only when the function
    // returns, after the scene has been reset.
    Engine::Reset();
}

void RunGlFrames(benchmark::State& state, void (*build)())
{
    Window* window = SharedWindow();
    // Create takes a reference, so the window is tested before it is dereferenced. A missing
    // window and a failed backend both end up as null and share the skip below.
    std::unique_ptr<GlBackend> backend = window != nullptr ? GlBackend::Create(*window) : nullptr;
    if (!backend)
    {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return after it.
        state.SkipWithError(
            "no display or no OpenGL 3.3: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"");
        return;
    }
    RunFrames(state, std::move(backend), build);
}

void BM_GlClearAndSwap(benchmark::State& state)
{
    // A lambda without captures converts to the plain function pointer that RunGlFrames expects;
    // adding a capture would stop this compiling.
    RunGlFrames(state, [] { AddCamera(CameraClearFlags::SolidColor); });
}

void BM_Gl300BoxesFogBendSky(benchmark::State& state)
{
    RunGlFrames(state, BuildBoxes);
}

void BM_Null300Boxes(benchmark::State& state)
{
    RunFrames(state, nullptr, BuildBoxes);
}
} // namespace

BENCHMARK(BM_GlClearAndSwap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gl300BoxesFogBendSky)->Unit(benchmark::kMillisecond);
// Reported in microseconds, unlike the two GL benchmarks, so convert before comparing: 500 here is
// 0.5 there.
BENCHMARK(BM_Null300Boxes)->Unit(benchmark::kMicrosecond);
