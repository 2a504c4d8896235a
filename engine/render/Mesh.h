#pragma once
// Triangles with positions, normals, texture coordinates and vertex colours, held on the CPU.
// The rendering backend uploads a mesh on first use and again after SetGeometry().
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct Vertex
{
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// An axis-aligned box.
struct Bounds
{
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half the size

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
    // The box around this one after the transform (corners transformed, then boxed again).
    Bounds Transformed(const glm::mat4& matrix) const;
};

class Mesh
{
public:
    Mesh() = default;
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::string& name() const { return m_Name; }
    const std::vector<Vertex>& vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& indices() const { return m_Indices; }
    const Bounds& bounds() const { return m_Bounds; }
    // Whether the vertices (positions, normals, colours) are their own mirror image across the local x = 0
    // plane, as every primitive's grid of faces is: a placement that mirrors the mesh then shows the same
    // surface as the placement mirrored back across x, up to the texture coordinates and to which diagonal
    // cuts each grid cell into triangles.
    bool mirrorsOntoItselfAcrossX() const { return m_MirrorsAcrossX; }

    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    uint64_t revision() const { return m_Revision; }

    // Backend bookkeeping: which revision is on the GPU. backendData belongs to the backend that
    // uploaded the mesh and frees its buffers when the mesh goes.
    mutable uint64_t uploadedRevision = 0;
    mutable std::shared_ptr<void> backendData;

private:
    void RecalculateBounds();
    bool VerticesMirrorAcrossX() const;

    std::string m_Name;
    std::vector<Vertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    Bounds m_Bounds;
    bool m_MirrorsAcrossX = false;
    uint64_t m_Revision = 1;
};

} // namespace engine
