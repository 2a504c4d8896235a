#pragma once
// The OpenGL 3.3 core backend: draws into a Window (it runs on Mesa's software rasteriser too).
// The window must outlive the backend.
#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine
{

class Window;
class GlResources;
class GlSkyPass;
class GlUiPass;
class GlWorldPass;

class GlBackend final : public RenderBackend
{
public:
    // Null, with the reason logged, when the programs do not build on this driver.
    static std::unique_ptr<GlBackend> Create(Window& window);
    ~GlBackend() override;

    glm::ivec2 BeginFrame() override;
    void DrawCamera(const CameraPass& pass, const FrameEnvironment& environment) override;
    void DrawUi(const std::vector<UiDrawCommand>& commands) override;
    std::shared_ptr<Texture> ReadPixels() override;
    void Present() override;
    void Finish() override;

private:
    GlBackend(Window& window, std::unique_ptr<GlResources> resources, std::unique_ptr<GlWorldPass> world,
              std::unique_ptr<GlSkyPass> sky, std::unique_ptr<GlUiPass> ui);
    void ClearViewport(const CameraPass& pass);

    Window& m_Window;
    std::unique_ptr<GlResources> m_Resources;
    std::unique_ptr<GlWorldPass> m_World;
    std::unique_ptr<GlSkyPass> m_Sky;
    std::unique_ptr<GlUiPass> m_Ui;
    glm::ivec2 m_Size{0};
};

} // namespace engine
