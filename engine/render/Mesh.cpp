#include "engine/render/Mesh.h"

#include <limits>

namespace engine
{

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max)
{
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const
{
    // The extents of a transformed box are the absolute matrix applied to the extents.
    const glm::vec3 center4 = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 extentsOut(0.0f);
    for (int column = 0; column < 3; ++column)
    {
        extentsOut += glm::abs(glm::vec3(matrix[column])) * extents[column];
    }
    return Bounds{center4, extentsOut};
}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : m_Name(std::move(name))
{
    SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
{
    m_Vertices = std::move(vertices);
    m_Indices = std::move(indices);
    RecalculateBounds();
    ++m_Revision;
}

void Mesh::RecalculateBounds()
{
    if (m_Vertices.empty())
    {
        m_Bounds = Bounds{};
        return;
    }
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : m_Vertices)
    {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    m_Bounds = Bounds::FromMinMax(low, high);
}

} // namespace engine
