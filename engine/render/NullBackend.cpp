#include "engine/render/NullBackend.h"

#include <utility>

namespace engine
{

int NullFrameRecord::meshDraws() const
{
    int draws = 0;
    for (const NullCameraRecord& camera : cameras)
    {
        draws += static_cast<int>(camera.renderers.size());
    }
    return draws;
}

int NullFrameRecord::drawCalls() const
{
    int draws = 0;
    for (const NullCameraRecord& camera : cameras)
    {
        draws += camera.drawCalls;
    }
    return draws;
}

int NullFrameRecord::particleQuads() const
{
    int quads = 0;
    for (const NullCameraRecord& camera : cameras)
    {
        quads += camera.particleQuads;
    }
    return quads;
}

glm::ivec2 NullBackend::BeginFrame()
{
    EmptyCurrent();
    return m_Size;
}

void NullBackend::EmptyCurrent()
{
    // Emptied, not freed, so a steady frame reuses the room of the frames before; the last camera's list
    // goes in first, so each camera takes back its own.
    for (auto record = m_Current.cameras.rbegin(); record != m_Current.cameras.rend(); ++record)
    {
        record->renderers.clear();
        m_SpareRenderLists.push_back(std::move(record->renderers));
    }
    m_Current.cameras.clear();
    m_Current.uiCommands = 0;
}

void NullBackend::DrawCamera(const CameraPass& pass, const FrameEnvironment&)
{
    NullCameraRecord record;
    if (!m_SpareRenderLists.empty())
    {
        record.renderers = std::move(m_SpareRenderLists.back());
        m_SpareRenderLists.pop_back();
    }
    // The pass lists have room for every renderer of the scene, so this grows only when the scene does.
    record.renderers.reserve(pass.opaque.capacity());
    record.camera = pass.camera;
    record.drewSky = pass.sky != nullptr;
    for (const auto* list : {&pass.opaque, &pass.transparent})
    {
        for (const RenderItem& item : *list)
        {
            record.renderers.push_back(item.renderer);
        }
    }
    record.particleQuads = static_cast<int>(pass.particleVertices.size() / 6);
    record.drawCalls = pass.drawCalls();
    m_Current.cameras.push_back(std::move(record));
}

void NullBackend::DrawUi(const std::vector<UiDrawCommand>& commands)
{
    m_Current.uiCommands += static_cast<int>(commands.size());
}

void NullBackend::Present()
{
    std::swap(m_Last, m_Current);
    EmptyCurrent();
    ++m_Frames;
}

} // namespace engine
