#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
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
    m_MirrorsAcrossX = VerticesMirrorAcrossX();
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

bool Mesh::VerticesMirrorAcrossX() const
{
    if (m_Vertices.empty())
    {
        return false;
    }
    // Compared on a fine grid, so the rounding of a mirrored position or normal does not tell them apart.
    using Key = std::array<long, 10>;
    auto keyOf = [](const Vertex& vertex, float side)
    {
        const auto at = [](float value) { return std::lround(value * 4096.0f); };
        return Key{at(side * vertex.position.x), at(vertex.position.y),
                   at(vertex.position.z),        at(side * vertex.normal.x),
                   at(vertex.normal.y),          at(vertex.normal.z),
                   at(vertex.color.r),           at(vertex.color.g),
                   at(vertex.color.b),           at(vertex.color.a)};
    };
    std::vector<Key> plain;
    std::vector<Key> mirrored;
    plain.reserve(m_Vertices.size());
    mirrored.reserve(m_Vertices.size());
    for (const Vertex& vertex : m_Vertices)
    {
        plain.push_back(keyOf(vertex, 1.0f));
        mirrored.push_back(keyOf(vertex, -1.0f));
    }
    // As sets: a seam repeats its vertices with other texture coordinates, on one side of the mirror only.
    for (std::vector<Key>* keys : {&plain, &mirrored})
    {
        std::sort(keys->begin(), keys->end());
        keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
    }
    return plain == mirrored;
}

} // namespace engine
