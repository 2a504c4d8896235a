/*
 * Turns the loaded scenes into one picture per call of Render. It walks the object trees for
 * cameras, meshes, particle systems and a light, copies the atmosphere into a FrameEnvironment,
 * then fills m_Pass for each camera in turn and hands it to the backend. The UI goes over the
 * cameras' pictures, followed by a capture if one was requested, and then the frame is presented.
 * The collected lists and the pass hold plain pointers into the scenes and are rebuilt each frame,
 * while their memory is reused.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderStateReset.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <typeinfo>

namespace engine
{
namespace
{
const Material& FallbackMaterial()
{
    static const Material material(glm::vec4(1.0f), "Default-Material");
    return material;
}

enum class Drawn : uint8_t
{
    Nothing,
    Mesh,
    Particles,
    Camera,
    Light,
};

// What the renderer takes a component for, known by its concrete type: the casts run once per type, since a
// failed cast compares type names and every frame looks at every component of the scene.
class DrawnKinds
{
public:
    // Looks the type up in a hash table keyed by the address of its type_info. Entries are never
    // removed, so the first empty slot proves the type is not stored yet and is also where it
    // goes.
    Drawn Of(Component& component)
    {
        const std::type_info* type = &typeid(component);
        // Drops the low address bits, which alignment tends to make alike, so that types spread
        // over the slots.
        size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % k_Slots;
        while (m_Types[slot] != nullptr)
        {
            if (m_Types[slot] == type)
            {
                return m_Kinds[slot];
            }
            // A taken slot sends the search to the next one, wrapping from 1023 to 0. It ends
            // because at least half the slots stay empty.
            slot = (slot + 1) % k_Slots;
        }
        const Drawn kind = Classify(component);
        // Half full at most, so a look-up stays short; past that the casts run every time.
        if (m_Count < k_Slots / 2)
        {
            m_Types[slot] = type;
            m_Kinds[slot] = kind;
            ++m_Count;
        }
        return kind;
    }

private:
    static constexpr size_t k_Slots = 1024;

    // Subclasses count as their base kind, and the first match decides. Collect's static_casts
    // rely on these answers.
    static Drawn Classify(Component& component)
    {
        if (dynamic_cast<MeshRenderer*>(&component) != nullptr)
        {
            return Drawn::Mesh;
        }
        if (dynamic_cast<ParticleSystem*>(&component) != nullptr)
        {
            return Drawn::Particles;
        }
        if (dynamic_cast<Camera*>(&component) != nullptr)
        {
            return Drawn::Camera;
        }
        return dynamic_cast<Light*>(&component) != nullptr ? Drawn::Light : Drawn::Nothing;
    }

    // A null entry marks a free slot; m_Kinds has meaning only where this is set.
    std::array<const std::type_info*, k_Slots> m_Types{};
    std::array<Drawn, k_Slots> m_Kinds{};
    size_t m_Count = 0;
};

DrawnKinds& Kinds()
{
    static DrawnKinds kinds;
    return kinds;
}

// Quad corners and their texture coordinates, as two triangles.
constexpr glm::vec2 k_QuadCorners[6] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                        {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
// Room the frame's lists take once, well above what a run shows at a time, so that an effect shown or a
// busier stretch of track never makes them grow in the middle of play.
constexpr size_t k_CameraRoom = 8;
constexpr size_t k_MeshRoom = 4096;
constexpr size_t k_ParticleSystemRoom = 64;
constexpr size_t k_ParticleRoom = 1024;
} // namespace

// A null backend is replaced by a NullBackend, here and in SetBackend, so the other methods use
// m_Backend without a check.
Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : m_Backend(backend ? std::move(backend) : std::make_unique<NullBackend>())
{
    m_Cameras.reserve(k_CameraRoom);
    m_MeshRenderers.reserve(k_MeshRoom);
    m_ParticleSystems.reserve(k_ParticleSystemRoom);
    m_Pass.particleVertices.reserve(k_ParticleRoom * std::size(k_QuadCorners));
    RenderStateReset::Ensure();
    // Made now rather than in the frame where the first effect without a material is drawn.
    ParticleSystem::DefaultMaterial();
    // Paired with RemoveSubsystem in the destructor, so the engine drops the renderer before it is
    // gone.
    Engine::AddSubsystem(*this);
}

Renderer::~Renderer()
{
    Engine::RemoveSubsystem(*this);
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend)
{
    m_Backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void Renderer::OnEngineReset()
{
    m_CaptureRequested = false;
    m_LastCapture.reset();
}

// The picture arrives during the next Render. The old one is dropped now, so that it can't be
// mistaken for the new one.
void Renderer::RequestCapture()
{
    m_CaptureRequested = true;
    m_LastCapture.reset();
}

// Walks depth first, an object's components before its children. An inactive object hides its
// whole subtree, while a disabled component is passed over alone.
void Renderer::Collect(const GameObject& object)
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& owned : object.components())
    {
        Component* component = owned.get();
        if (!component->enabled())
        {
            continue;
        }
        switch (Kinds().Of(*component))
        {
        case Drawn::Mesh:
            m_MeshRenderers.push_back(static_cast<MeshRenderer*>(component));
            break;
        case Drawn::Particles:
            m_ParticleSystems.push_back(static_cast<ParticleSystem*>(component));
            break;
        case Drawn::Camera:
            m_Cameras.push_back(static_cast<Camera*>(component));
            break;
        case Drawn::Light:
            // Only the first light found is used; later ones are ignored.
            if (m_Light == nullptr)
            {
                m_Light = static_cast<Light*>(component);
            }
            break;
        case Drawn::Nothing:
            break;
        }
    }
    for (const auto& child : object.children())
    {
        Collect(*child);
    }
}

void Renderer::CollectScenes()
{
    m_Cameras.clear();
    m_MeshRenderers.clear();
    m_ParticleSystems.clear();
    m_Light = nullptr;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
    {
        for (const auto& root : SceneManager::GetSceneAt(i)->roots())
        {
            Collect(*root);
        }
    }
    // Visited last, so a persistent light counts only when no loaded scene offers one.
    for (const auto& root : SceneManager::PersistentScene().roots())
    {
        Collect(*root);
    }
    // Cameras of lower depth draw first, and those of higher depth go over them.
    InsertionSort(m_Cameras.begin(), m_Cameras.end(),
                  [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}

FrameEnvironment Renderer::BuildEnvironment() const
{
    FrameEnvironment environment;
    environment.ambient = glm::vec3(RenderSettings::ambientLight());
    if (m_Light != nullptr)
    {
        environment.hasLight = true;
        // Needs a direction of non-zero length. With no light found, hasLight stays false and the
        // defaults remain.
        environment.lightDirection = glm::normalize(m_Light->direction());
        environment.lightColor = glm::vec3(m_Light->color()) * m_Light->intensity();
    }
    environment.fog = RenderSettings::fog();
    environment.fogMode = RenderSettings::fogMode();
    environment.fogColor = glm::vec3(RenderSettings::fogColor());
    environment.fogStart = RenderSettings::fogStartDistance();
    environment.fogEnd = RenderSettings::fogEndDistance();
    environment.fogDensity = RenderSettings::fogDensity();
    // A pointer to the live globals, not a copy of them.
    environment.globals = &Shader::globals();
    return environment;
}

void Renderer::Render()
{
    // Set before any camera is drawn, so all of the frame's draws see one time.
    Shader::SetGlobalFloat(ShaderIds::k_Time, static_cast<float>(Time::time()));
    // Must come before the passes, which work out their viewports from this size.
    m_FrameSize = m_Backend->BeginFrame();
    CollectScenes();
    const FrameEnvironment environment = BuildEnvironment();
    for (Camera* camera : m_Cameras)
    {
        BuildPass(*camera);
        // The next camera's BuildPass clears and refills the same m_Pass, so a backend can't count
        // on its contents after this call.
        m_Backend->DrawCamera(m_Pass, environment);
    }
    UiDrawList& ui = UiDrawList::Get();
    m_Backend->DrawUi(ui.commands());
    // UI commands last one frame; whatever should stay on screen has to be queued again.
    ui.Clear();
    // After the UI so the picture includes it, and before Present ends the frame.
    if (m_CaptureRequested)
    {
        Capture();
    }
    m_Backend->Present();
}

void Renderer::Capture()
{
    // Lowered first, so a backend without a picture logs one error per request, not one per frame.
    m_CaptureRequested = false;
    m_LastCapture = m_Backend->ReadPixels();
    if (!m_LastCapture)
    {
        Log::Error("Can't capture the frame: this renderer draws no picture (headless)");
    }
}

void Renderer::BuildPass(Camera& camera)
{
    m_Pass.Clear();
    const glm::vec4 rect = camera.rect();
    const glm::vec2 size(m_FrameSize);
    // Turns the camera's rectangle, in fractions of the frame, into pixels: (0.5, 0, 0.5, 1) of
    // 1280 x 720 gives (640, 0, 640, 720). Width and height are at least 1, which keeps the aspect
    // division below from dividing by zero.
    m_Pass.viewport = glm::ivec4(static_cast<int>(std::lround(rect.x * size.x)),
                                 static_cast<int>(std::lround(rect.y * size.y)),
                                 std::max(1, static_cast<int>(std::lround(rect.z * size.x))),
                                 std::max(1, static_cast<int>(std::lround(rect.w * size.y))));
    // Set before projectionMatrix is read, so the projection can follow the viewport's shape.
    camera.SetAspect(static_cast<float>(m_Pass.viewport.z) / static_cast<float>(m_Pass.viewport.w));
    m_Pass.camera = &camera;
    m_Pass.view = camera.worldToCameraMatrix();
    m_Pass.projection = camera.projectionMatrix();
    m_Pass.clearFlags = camera.clearFlags();
    m_Pass.clearColor = camera.backgroundColor();
    if (camera.clearFlags() == CameraClearFlags::Skybox && RenderSettings::skybox())
    {
        m_Pass.sky = RenderSettings::skybox().get();
        const glm::vec3 forward = camera.transform().forward();
        // Yaw is 0 looking along +z and 90 along +x; with 4 widths per turn, 90 degrees scrolls
        // the sky by 1. Straight behind, yaw steps from 180 to -180, and a whole number of widths
        // per turn keeps that step a whole number of pictures.
        const float yawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
        m_Pass.skyOffset = yawDegrees / 360.0f * RenderSettings::skyScrollPerTurn();
    }
    AddMeshes(camera, m_Pass.view);
    // Runs once the item lists are full and sorted, since each MeshDraw points at a RenderItem and
    // would dangle if a list grew afterwards.
    m_Instancer.Build(m_Pass);
    AddParticles(camera, m_Pass.view);
}

void Renderer::AddMeshes(const Camera& camera, const glm::mat4& view)
{
    // Room for every renderer collected, so the lists grow only in a frame that brings more of them.
    m_Pass.opaque.reserve(m_MeshRenderers.capacity());
    m_Pass.transparent.reserve(m_MeshRenderers.capacity());
    for (const MeshRenderer* meshRenderer : m_MeshRenderers)
    {
        const Mesh* mesh = meshRenderer->mesh().get();
        if (mesh == nullptr || mesh->indices().empty() ||
            !camera.RendersLayer(meshRenderer->gameObject().layer()))
        {
            continue;
        }
        // Only the distance ahead is tested: the world bending moves things sideways and up or
        // down, never nearer or further, so nothing in range can be bent out of it.
        const Bounds bounds = meshRenderer->bounds();
        // The view looks along -z, so the sign is turned to make distances ahead positive.
        const float depth = -(view * glm::vec4(bounds.center, 1.0f)).z;
        const float radius = glm::length(bounds.extents);
        // Tests a sphere round the bounds and skips it only when wholly out of range. With a far
        // plane of 100 and radius 2, depth 101 stays and depth 103 goes.
        if (depth + radius < camera.nearClipPlane() || depth - radius > camera.farClipPlane())
        {
            continue;
        }
        // A mesh without a material is still drawn, with the plain white fallback.
        const Material* material =
            meshRenderer->sharedMaterial() ? meshRenderer->sharedMaterial().get() : &FallbackMaterial();
        RenderItem item{
            mesh,  material,    meshRenderer->propertyBlock(), meshRenderer->transform().localToWorldMatrix(),
            depth, meshRenderer};
        (material->blendMode() == BlendMode::Opaque ? m_Pass.opaque : m_Pass.transparent).push_back(item);
    }
    std::sort(m_Pass.opaque.begin(), m_Pass.opaque.end(),
              [](const RenderItem& a, const RenderItem& b) { return a.depth < b.depth; });
    // Far to near, so each blended surface goes over those behind it. Items of equal depth may
    // come in either order, as std::sort is not stable.
    std::sort(m_Pass.transparent.begin(), m_Pass.transparent.end(),
              [](const RenderItem& a, const RenderItem& b) { return a.depth > b.depth; });
}

void Renderer::AddParticles(const Camera& camera, const glm::mat4& view)
{
    // The camera's right, up and backward directions in world space are the rows of the view rotation.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    // glm indexes the column first, so view[0][1] is row 1 of column 0.
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    const glm::vec3 towardsCamera(view[0][2], view[1][2], view[2][2]);
    // Room for as many particles as the systems collected could have, so the list grows only in a frame that
    // brings more systems.
    size_t peak = 0;
    for (const ParticleSystem* system : m_ParticleSystems)
    {
        peak += static_cast<size_t>(system->peakParticleCount());
    }
    m_Pass.particles.reserve(m_ParticleSystems.capacity());
    // Six vertices per particle: a peak of 200 reserves 1200.
    m_Pass.particleVertices.reserve(peak * std::size(k_QuadCorners));
    for (const ParticleSystem* system : m_ParticleSystems)
    {
        // A system with nothing alive or on a hidden layer adds no batch, and so no draw call.
        if (system->particleCount() == 0 || !camera.RendersLayer(system->gameObject().layer()))
        {
            continue;
        }
        ParticleBatch batch;
        batch.material =
            system->material() ? system->material().get() : ParticleSystem::DefaultMaterial().get();
        batch.system = system;
        // The batch's range starts at the current end of the shared list; its length is taken
        // after the particles are added.
        batch.firstVertex = m_Pass.particleVertices.size();
        const glm::mat4 toWorld = system->simulationToWorld();
        for (const Particle& particle : system->particles())
        {
            // Only the centre goes through the system's matrix. The corners are then laid out
            // along the camera's axes, so the quad faces the camera and the matrix neither turns
            // nor scales it.
            const glm::vec3 center = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
            const float size = particle.Size(system->overLifetime);
            const glm::vec4 color = particle.Color(system->overLifetime);
            for (const glm::vec2& corner : k_QuadCorners)
            {
                // For corner (-0.5, 0.5) and size 2 the vertex is center - right + up, with
                // texture coordinate (0, 1).
                m_Pass.particleVertices.push_back(Vertex{center + (right * corner.x + up * corner.y) * size,
                                                         towardsCamera, corner + glm::vec2(0.5f), color});
            }
        }
        batch.vertexCount = m_Pass.particleVertices.size() - batch.firstVertex;
        m_Pass.particles.push_back(batch);
    }
}

} // namespace engine
