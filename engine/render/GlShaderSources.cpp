/*
 * Holds the GLSL text that the sky, interface and world passes compile. The attribute locations
 * are a contract with the C++ side: world inputs 0 to 3 match DescribeVertexLayout, 4 to 11 the
 * placement attributes of GlWorldPass, and the interface's 0 to 2 the layout set in GlUiPass.
 * Uniforms are looked up by name, so renaming one here without its lookup makes the writes to it
 * vanish silently.
 */
#include "engine/render/GlShaderSources.h"

namespace engine
{

// The spin turns x and z around the translation column of a_Model, and the normal with it, so
// lighting follows the turn. Bending happens in view space and leaves z alone, so depth and fog
// distance stay true. With u_CurveY = 0.01, a point 20 ahead drops by 0.01 * 400 = 4; the same
// value in u_CurveX shifts it by 0.04.
const char* const GlShaderSources::k_WorldVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
// Per instance (or one value for a whole draw): the placement and the matrix that turns normals.
layout(location = 4) in mat4 a_Model;
layout(location = 8) in mat3 a_NormalMatrix;
layout(location = 11) in float a_SpinOffset; // radians: the instance's phase of the spin

uniform mat4 u_View;
uniform mat4 u_Projection;
uniform float u_CurveY;     // "_CurveStrength"
uniform float u_CurveX;     // "_CurveStrengthX"
uniform float u_Spin;       // radians about the world's vertical through the object's origin, less the phase

out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Depth;

void main()
{
    vec4 world = a_Model * vec4(a_Position, 1.0);
    vec3 normal = a_NormalMatrix * a_Normal;
    float spin = u_Spin + a_SpinOffset;
    if (spin != 0.0)
    {
        float c = cos(spin);
        float s = sin(spin);
        mat2 turn = mat2(c, -s, s, c);
        vec2 pivot = a_Model[3].xz;
        world.xz = pivot + turn * (world.xz - pivot);
        normal.xz = turn * normal.xz;
    }
    vec4 view = u_View * world;
    // The further ahead, the more the world bends: quadratically in the distance.
    float depth = max(-view.z, 0.0);
    float bend = depth * depth;
    view.y -= u_CurveY * bend;
    view.x += u_CurveX * 0.01 * bend;
    v_Normal = normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Depth = -view.z;
    gl_Position = u_Projection * view;
}
)";

// The order matters: emission is added after lighting so it shows in the dark, and fog comes last
// so it also covers blinking. Linear fog from 10 to 50 leaves (50 - 20) / 40 = 0.75 of the colour
// at depth 20; the 1e-4 floor avoids dividing by zero when start equals end. u_LightDirection is
// used as given, so its length scales the light.
const char* const GlShaderSources::k_WorldFragment = R"(#version 330 core
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in float v_Depth;

uniform vec4 u_Color;
uniform vec3 u_Emission;
uniform sampler2D u_MainTex;
uniform bool u_Lit;
uniform float u_Blink;
uniform vec3 u_Ambient;
uniform vec3 u_LightDirection; // the way the light travels
uniform vec3 u_LightColor;
uniform int u_FogMode;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_FogColor;
uniform vec3 u_Fog;            // start, end, density

out vec4 o_Color;

float FogVisibility(float depth)
{
    if (u_FogMode == 1)
    {
        return clamp((u_Fog.y - depth) / max(u_Fog.y - u_Fog.x, 1e-4), 0.0, 1.0);
    }
    if (u_FogMode == 2)
    {
        return exp(-u_Fog.z * depth);
    }
    if (u_FogMode == 3)
    {
        float amount = u_Fog.z * depth;
        return exp(-amount * amount);
    }
    return 1.0;
}

void main()
{
    // Mesh texture coordinates have v = 0 at the bottom; pictures are stored top row first.
    vec4 albedo = u_Color * v_Color * texture(u_MainTex, vec2(v_Uv.x, 1.0 - v_Uv.y));
    vec3 color = albedo.rgb;
    if (u_Lit)
    {
        float facing = max(dot(normalize(v_Normal), -u_LightDirection), 0.0);
        color *= u_Ambient + u_LightColor * facing;
    }
    color += u_Emission;
    color = mix(color, vec3(1.0), clamp(u_Blink, 0.0, 1.0));
    color = mix(u_FogColor, color, FogVisibility(v_Depth));
    o_Color = vec4(color, albedo.a);
}
)";

// Vertex numbers 0, 1 and 2 yield the corners without a vertex buffer, landing at (-1, -1), (3,
// -1) and (-1, 3) in clip space. Over the viewport v_Screen runs from 0 to 1. With z equal to w
// the depth is 1, the far plane.
const char* const GlShaderSources::k_SkyVertex = R"(#version 330 core
out vec2 v_Screen;

void main()
{
    // One triangle that covers the viewport: (0, 0), (2, 0), (0, 2).
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    v_Screen = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Scaling about 0.5 keeps the crop centred: a scale of 0.5 shows 0.25 to 0.75. The scroll may
// leave 0 to 1 and relies on the sampler repeating sideways.
const char* const GlShaderSources::k_SkyFragment = R"(#version 330 core
in vec2 v_Screen;

uniform sampler2D u_Sky;
uniform vec4 u_Tint;
uniform vec2 u_Scale;   // the part of the picture the viewport shows, so it covers without stretching
uniform float u_Offset; // horizontal scroll in picture widths

out vec4 o_Color;

void main()
{
    vec2 uv = (v_Screen - 0.5) * u_Scale + 0.5;
    uv.x += u_Offset;
    o_Color = vec4((u_Tint * texture(u_Sky, vec2(uv.x, 1.0 - uv.y))).rgb, 1.0);
}
)";

// Pixel y grows downwards and clip y upwards, hence the flip. In a 1280 x 720 window, (320, 180)
// becomes (-0.5, 0.5).
const char* const GlShaderSources::k_UiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;

uniform vec2 u_Screen; // window size in pixels

out vec2 v_Uv;
out vec4 v_Color;

void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position.x / u_Screen.x * 2.0 - 1.0, 1.0 - a_Position.y / u_Screen.y * 2.0, 0.0, 1.0);
}
)";

// The v coordinate is used unflipped, because pictures are uploaded top row first and interface
// coordinates count from the top as well.
const char* const GlShaderSources::k_UiFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;

uniform sampler2D u_Texture;

out vec4 o_Color;

void main()
{
    o_Color = v_Color * texture(u_Texture, v_Uv);
}
)";

} // namespace engine
