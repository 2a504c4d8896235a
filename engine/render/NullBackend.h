#pragma once
// The backend of headless runs and tests: draws nothing, needs no display, and keeps a record of
// what the last presented frame would have drawn so tests can assert on it.
#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine
{

struct NullCameraRecord
{
    const Camera* camera = nullptr;
    std::vector<const MeshRenderer*> renderers; // opaque first, then transparent, in drawing order
    int particleQuads = 0;
    int drawCalls = 0;
    bool drewSky = false;
};

struct NullFrameRecord
{
    std::vector<NullCameraRecord> cameras;
    int uiCommands = 0;

    int meshDraws() const;
    int drawCalls() const;
    int particleQuads() const;
};

class NullBackend final : public RenderBackend
{
public:
    explicit NullBackend(glm::ivec2 size = glm::ivec2(540, 960)) : m_Size(size) {}
    void SetSize(glm::ivec2 size) { m_Size = size; }

    glm::ivec2 BeginFrame() override;
    void DrawCamera(const CameraPass& pass, const FrameEnvironment& environment) override;
    void DrawUi(const std::vector<UiDrawCommand>& commands) override;
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    void Present() override;

    const NullFrameRecord& lastFrame() const { return m_Last; }
    int framesPresented() const { return m_Frames; }

private:
    void EmptyCurrent();

    glm::ivec2 m_Size;
    NullFrameRecord m_Current;
    NullFrameRecord m_Last;
    std::vector<std::vector<const MeshRenderer*>> m_SpareRenderLists;
    int m_Frames = 0;
};

} // namespace engine
