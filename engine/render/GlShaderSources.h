#pragma once
// The GLSL 3.30 sources of the OpenGL backend's programs.
namespace engine
{

struct GlShaderSources
{
    // Every world surface and particle: the world-bending vertex stage, the spin about the vertical
    // axis, Lambert plus ambient lighting, emission, blinking and fog.
    static const char* const k_WorldVertex;
    static const char* const k_WorldFragment;
    // The sky picture over the whole viewport, behind everything.
    static const char* const k_SkyVertex;
    static const char* const k_SkyFragment;
    // Window-pixel quads of the user interface.
    static const char* const k_UiVertex;
    static const char* const k_UiFragment;
};

} // namespace engine
