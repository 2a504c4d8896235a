#include "engine/render/NullBackend.h"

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
    m_Current = NullFrameRecord{};
    return m_Size;
}

void NullBackend::DrawCamera(const CameraPass& pass, const FrameEnvironment&)
{
    NullCameraRecord record;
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
    m_Current.cameras.push_back(std::move(record));
}

void NullBackend::DrawUi(const std::vector<UiDrawCommand>& commands)
{
    m_Current.uiCommands += static_cast<int>(commands.size());
}

void NullBackend::Present()
{
    m_Last = std::move(m_Current);
    m_Current = NullFrameRecord{};
    ++m_Frames;
}

} // namespace engine
