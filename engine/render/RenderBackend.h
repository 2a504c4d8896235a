#pragma once
// What the renderer hands a backend every frame: for each camera, what to draw, and the atmosphere
// shared by all cameras. A backend draws it (GlBackend) or only notes it (NullBackend).
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class MeshRenderer;
class ParticleSystem;

struct RenderItem
{
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr; // may be null
    glm::mat4 model{1.0f};
    float depth = 0.0f; // view-space distance of the bounds' centre in front of the camera
    const MeshRenderer* renderer = nullptr;
};

// Where one instance of a mesh is placed: its model matrix, the matrix that turns its normals, and its
// phase of the material's spin in radians ("_RotationOffset").
struct InstanceData
{
    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};
    float spinOffset = 0.0f;
};

// One draw call: `instanceCount` placements of `item`'s mesh with `item`'s surface, from the pass's
// instances[firstInstance]. `mirrored` placements turn the winding round.
struct MeshDraw
{
    const RenderItem* item = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool mirrored = false;
};

// One particle system's quads: vertices [firstVertex, firstVertex + vertexCount) of the pass's
// particle vertices, in world space, six per particle.
struct ParticleBatch
{
    const Material* material = nullptr;
    const ParticleSystem* system = nullptr;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

struct CameraPass
{
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::ivec4 viewport{0}; // x, y, width, height in pixels from the bottom-left corner
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 clearColor{0.0f};
    const Material* sky = nullptr;       // set when the pass clears to the sky picture
    float skyOffset = 0.0f;              // horizontal scroll of the sky, in picture widths
    std::vector<RenderItem> opaque;      // near to far
    std::vector<RenderItem> transparent; // far to near
    std::vector<ParticleBatch> particles;
    std::vector<Vertex> particleVertices;
    std::vector<MeshDraw> draws; // the opaque and transparent items as drawn: opaque ones first
    size_t opaqueDraws = 0;      // how many of the draws are the opaque items'
    std::vector<InstanceData> instances;

    void Clear();
    // Draw calls the pass asks for: its mesh draws and its particle systems.
    int drawCalls() const { return static_cast<int>(draws.size() + particles.size()); }
};

struct FrameEnvironment
{
    glm::vec3 ambient{0.0f};
    bool hasLight = false;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f}; // the way the light travels
    glm::vec3 lightColor{0.0f};                  // colour x intensity
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    float fogDensity = 0.0f;
    const ShaderProperties* globals = nullptr;
};

class RenderBackend
{
public:
    virtual ~RenderBackend() = default;

    // Starts a frame and answers the size of the picture in pixels.
    virtual glm::ivec2 BeginFrame() = 0;
    virtual void DrawCamera(const CameraPass& pass, const FrameEnvironment& environment) = 0;
    // Window-pixel quads over everything, back to front.
    virtual void DrawUi(const std::vector<UiDrawCommand>& commands) = 0;
    // The picture drawn so far this frame, rows top to bottom; null for a backend that draws none.
    virtual std::shared_ptr<Texture> ReadPixels() = 0;
    virtual void Present() = 0;
    // Waits until everything sent so far is drawn (for measurements).
    virtual void Finish() {}
};

} // namespace engine
