#pragma once
// The rendering module of the frame. At the Render moment it collects the enabled cameras, the
// light, the mesh renderers and the particle systems of the loaded scenes (and of the persistent
// one), builds one pass per camera in increasing depth with the layers of its culling mask, hands
// them to the backend, draws UiDrawList::Get() over them, clears that list and presents.
// It adds itself to the engine's subsystems when made and removes itself when destroyed.
#include "engine/core/Subsystem.h"
#include "engine/render/MeshInstancer.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace engine
{

class GameObject;
class Light;

class Renderer final : public Subsystem
{
public:
    // Without a backend it draws with a NullBackend.
    explicit Renderer(std::unique_ptr<RenderBackend> backend = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& backend() const { return *m_Backend; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Draws and presents one frame.
    void Render() override;
    void OnEngineReset() override;

    // The next frame's picture is read back just before it is presented and kept in lastCapture()
    // (null when the backend draws no picture, which is logged). Screenshot::SavePng writes it.
    void RequestCapture();
    const std::shared_ptr<Texture>& lastCapture() const { return m_LastCapture; }
    glm::ivec2 frameSize() const { return m_FrameSize; }

private:
    void Collect(const GameObject& object);
    void CollectScenes();
    void BuildPass(Camera& camera);
    void AddMeshes(const Camera& camera, const glm::mat4& view);
    void AddParticles(const Camera& camera, const glm::mat4& view);
    FrameEnvironment BuildEnvironment() const;
    void Capture();

    std::unique_ptr<RenderBackend> m_Backend;
    std::vector<Camera*> m_Cameras;
    std::vector<MeshRenderer*> m_MeshRenderers;
    std::vector<ParticleSystem*> m_ParticleSystems;
    Light* m_Light = nullptr;
    CameraPass m_Pass;
    MeshInstancer m_Instancer;
    glm::ivec2 m_FrameSize{0};
    bool m_CaptureRequested = false;
    std::shared_ptr<Texture> m_LastCapture;
};

} // namespace engine
