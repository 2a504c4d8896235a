/*
 * Draws a frame with OpenGL by directing separate world, sky and UI passes that share one set of
 * resources. BeginFrame comes first: it makes the context current and measures the window, and the
 * later steps use that size. Cameras are then drawn one by one, the UI can go on top, and Present
 * shows the result.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlSkyPass.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/GlWorldPass.h"
#include "engine/render/Window.h"

#include <algorithm>

namespace engine
{

std::unique_ptr<GlBackend> GlBackend::Create(Window& window)
{
    window.MakeCurrent();
    Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    auto resources = std::make_unique<GlResources>();
    auto world = GlWorldPass::Create();
    auto sky = GlSkyPass::Create();
    auto ui = GlUiPass::Create();
    // Passes that did build are destroyed on return, while the context is still current.
    if (!world || !sky || !ui)
    {
        return nullptr;
    }
    return std::unique_ptr<GlBackend>(
        new GlBackend(window, std::move(resources), std::move(world), std::move(sky), std::move(ui)));
}

GlBackend::GlBackend(Window& window, std::unique_ptr<GlResources> resources,
                     std::unique_ptr<GlWorldPass> world, std::unique_ptr<GlSkyPass> sky,
                     std::unique_ptr<GlUiPass> ui)
    : m_Window(window), m_Resources(std::move(resources)), m_World(std::move(world)), m_Sky(std::move(sky)),
      m_Ui(std::move(ui))
{
}

GlBackend::~GlBackend()
{
    // Members are destroyed after this body, so the context is current for any GL objects they
    // delete.
    m_Window.MakeCurrent();
}

glm::ivec2 GlBackend::BeginFrame()
{
    m_Window.MakeCurrent();
    m_Resources->CollectGarbage();
    // A window reporting 0 by 0 is treated as 1 by 1, so the size is never empty.
    m_Size = glm::max(m_Window.drawableSize(), glm::ivec2(1));
    glViewport(0, 0, m_Size.x, m_Size.y);
    // glClear obeys the scissor box and the depth mask, so settings left by the last frame would
    // limit the clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return m_Size;
}

void GlBackend::ClearViewport(const CameraPass& pass)
{
    const glm::ivec4& viewport = pass.viewport;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // glClear ignores the viewport; only the scissor box keeps it from wiping what other cameras
    // drew.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    const bool solid = pass.clearFlags == CameraClearFlags::SolidColor ||
                       (pass.clearFlags == CameraClearFlags::Skybox && pass.sky == nullptr);
    if (solid)
    {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else if (pass.clearFlags != CameraClearFlags::Nothing)
    {
        // Reached for Depth, and for Skybox with a sky picture, which then covers the old colours.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawCamera(const CameraPass& pass, const FrameEnvironment& environment)
{
    ClearViewport(pass);
    // Blended surfaces mix with what is already in the picture, so the opaque ones and the sky
    // must be there first.
    m_World->DrawOpaque(pass, environment, *m_Resources);
    if (pass.sky != nullptr)
    {
        m_Sky->Draw(pass, *m_Resources);
    }
    m_World->DrawBlended(pass, environment, *m_Resources);
}

void GlBackend::DrawUi(const std::vector<UiDrawCommand>& commands)
{
    m_Ui->Draw(commands, m_Window.size(), m_Size, *m_Resources);
}

std::shared_ptr<Texture> GlBackend::ReadPixels()
{
    const auto rowBytes = static_cast<size_t>(m_Size.x) * 4u;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(m_Size.y));
    // Reads the frame before it is shown: after Present the back buffer's content is undefined.
    glReadBuffer(GL_BACK);
    // Keeps GL from padding rows, so they match rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Size.x, m_Size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < m_Size.y; ++y)
    {
        // GL returns the bottom row first. With a height of 3, row 0 of the result comes from row
        // 2 and row 2 from row 0.
        const auto source =
            bottomUp.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(m_Size.y - 1 - y));
        std::copy(source, source + static_cast<ptrdiff_t>(rowBytes),
                  topDown.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    }
    // The window's alpha is whatever blending left; a picture of the screen is opaque.
    for (size_t i = 3; i < topDown.size(); i += 4)
    {
        topDown[i] = 255u;
    }
    return std::make_shared<Texture>(m_Size.x, m_Size.y, std::move(topDown));
}

void GlBackend::Present()
{
    m_Window.Swap();
}

void GlBackend::Finish()
{
    // Blocks until the GPU has carried out all the commands given so far.
    glFinish();
}

} // namespace engine
