/*
 * Builds the procedural shapes as triangle meshes and keeps one shared copy of each for drawing. A
 * shape's build function sets up a MeshBuilder and describes its sides as functions from (u, v) to
 * a position and a normal; the builder samples them on a grid, joins the samples into triangles
 * and hands the arrays over in Finish. Both Get overloads go through caches filled on first
 * request and held in static storage, boxes in a table by cuts per axis and the other shapes by
 * type and detail. Build skips the caches, so its result belongs to the caller alone.
 */
#include "engine/render/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine
{
namespace
{
// Pieces round the axis of a round shape. They are the same at every detail, since detail cuts
// only straight edges.
constexpr int k_RoundSegments = 24;
constexpr int k_RingSegments = 12;

struct SurfacePoint
{
    glm::vec3 position;
    glm::vec3 normal;
};

// Builds triangles over a (u, v) grid of points. Each triangle is wound so that it faces the way its
// vertex normals point, and triangles that collapse to a line (at poles and apexes) are left out.
class MeshBuilder
{
public:
    // `segments`: how finely straight edges are cut, for the bending to curve them.
    explicit MeshBuilder(int segments) : m_Segments(segments) {}

    using Surface = std::function<SurfacePoint(float u, float v)>;

    // Samples the surface at (segmentsU + 1) x (segmentsV + 1) points and joins neighbours into
    // two triangles per cell. Both counts must be at least 1, as they divide. A surface closed in
    // u gets separate vertices at u = 0 and u = 1: same place, different texture coordinates.
    void AddSurface(int segmentsU, int segmentsV, const Surface& surface)
    {
        // Surfaces share one vertex list, so this one's indices start after the vertices already
        // there.
        const auto first = static_cast<uint32_t>(m_Vertices.size());
        for (int j = 0; j <= segmentsV; ++j)
        {
            for (int i = 0; i <= segmentsU; ++i)
            {
                const float u = static_cast<float>(i) / static_cast<float>(segmentsU);
                const float v = static_cast<float>(j) / static_cast<float>(segmentsV);
                const SurfacePoint point = surface(u, v);
                m_Vertices.push_back(
                    Vertex{point.position, glm::normalize(point.normal), glm::vec2(u, v), glm::vec4(1.0f)});
            }
        }
        const auto row = static_cast<uint32_t>(segmentsU + 1);
        for (int j = 0; j < segmentsV; ++j)
        {
            for (int i = 0; i < segmentsU; ++i)
            {
                // The cell's first corner. With segmentsU = 2 a row holds 3 points, so cell i = 1,
                // j = 1 starts at first + 4 and its other corners are first + 5, + 8 and + 7.
                const uint32_t a = first + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
                AddTriangle(a, a + 1, a + row + 1);
                AddTriangle(a, a + row + 1, a + row);
            }
        }
    }

    // A flat rectangle from origin along two edges.
    void AddFace(const glm::vec3& origin, const glm::vec3& edgeU, const glm::vec3& edgeV, int scale = 1)
    {
        AddFace(origin, edgeU, edgeV, glm::ivec2(scale * m_Segments));
    }

    // The same with `cuts` pieces along each edge.
    void AddFace(const glm::vec3& origin, const glm::vec3& edgeU, const glm::vec3& edgeV,
                 const glm::ivec2& cuts)
    {
        // Its length is the face's area rather than 1; AddSurface normalizes it. Swapping the two
        // edges turns the face round.
        const glm::vec3 normal = glm::cross(edgeU, edgeV);
        AddSurface(cuts.x, cuts.y,
                   [&](float u, float v) {
                       return SurfacePoint{origin + edgeU * u + edgeV * v, normal};
                   });
    }

    // A flat disc of radius 0.5 at height y facing up or down.
    void AddDisc(float y, bool facingUp)
    {
        const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
        // The row at v = 0 lies wholly on the centre, so one of the two triangles in each cell
        // collapses and is dropped: 24 remain of 48.
        AddSurface(k_RoundSegments, 1,
                   [&](float u, float v)
                   {
                       const float angle = u * glm::two_pi<float>();
                       return SurfacePoint{
                           glm::vec3(0.5f * v * std::cos(angle), y, 0.5f * v * std::sin(angle)), normal};
                   });
    }

    // Moves the arrays out and leaves the builder empty, so it must be the last call on it.
    std::shared_ptr<Mesh> Finish(const char* name)
    {
        return std::make_shared<Mesh>(name, std::move(m_Vertices), std::move(m_Indices));
    }

private:
    // The corners may come in either order, but their vertices must already be in m_Vertices.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c)
    {
        const Vertex& va = m_Vertices[a];
        const Vertex& vb = m_Vertices[b];
        const Vertex& vc = m_Vertices[c];
        const glm::vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
        // The squared length of the cross product is four times the squared area. A small limit is
        // used instead of zero because the cosine of a float half pi is not exactly 0, which
        // leaves pole points a tiny distance apart.
        if (glm::dot(facing, facing) < 1e-12f)
        {
            return;
        }
        // A negative dot product means the winding faces against the summed normals; swapping b
        // and c turns it round. Surfaces can therefore run u and v in whichever direction suits
        // them.
        const bool flipped = glm::dot(facing, va.normal + vb.normal + vc.normal) < 0.0f;
        m_Indices.insert(m_Indices.end(), {a, flipped ? c : b, flipped ? b : c});
    }

    int m_Segments;
    std::vector<Vertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

glm::vec3 AroundY(float angle, float radius, float y)
{
    return glm::vec3(radius * std::cos(angle), y, radius * std::sin(angle));
}

// A box whose edges along x, y and z are cut into `cuts` pieces.
std::shared_ptr<Mesh> BuildBox(const glm::ivec3& cuts)
{
    // The builder's own segment count goes unused here, as each face passes its cuts.
    MeshBuilder builder(1);
    // Picks the cuts for the axis an edge runs along, whatever its sign: -z gives cuts.z. It
    // relies on edges having a single non-zero component.
    const auto along = [&cuts](const glm::vec3& edge)
    { return cuts[edge.x != 0.0f ? 0 : (edge.y != 0.0f ? 1 : 2)]; };
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 z(0, 0, 1);
    // Each face: its outward normal n, and edges u, v with u x v = n.
    const glm::vec3 faces[6][3] = {{x, -z, y}, {-x, z, y}, {y, x, -z}, {-y, x, z}, {z, x, y}, {-z, -x, y}};
    for (const auto& face : faces)
    {
        // The starting corner is half a unit out along the normal and half back along both edges.
        // For the first face, (x, -z, y), that is (0.5, -0.5, 0.5).
        builder.AddFace(0.5f * face[0] - 0.5f * face[1] - 0.5f * face[2], face[1], face[2],
                        glm::ivec2(along(face[1]), along(face[2])));
    }
    return builder.Finish("Box");
}

std::shared_ptr<Mesh> BuildWedge(int segments)
{
    MeshBuilder builder(segments);
    builder.AddFace(glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)); // bottom
    builder.AddFace(glm::vec3(-0.5f, -0.5f, 0.5f), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));  // front
    // The cross product of these edges is (0, 1, -1), so the slope faces up and to the back.
    builder.AddFace(glm::vec3(0.5f, -0.5f, -0.5f), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 1)); // slope
    for (const float side : {-0.5f, 0.5f})
    {
        // Columns from the back edge to the front, each from the bottom up to the slope.
        builder.AddSurface(
            segments, 1,
            [side](float u, float v)
            {
                // A column's height is z + 0.5, which equals u: none at the back edge, 0.5 in the
                // middle, 1 at the front. At u = 0 the column is a single point, and the triangle
                // that collapses there is dropped.
                const float z = -0.5f + u;
                return SurfacePoint{glm::vec3(side, -0.5f + v * (z + 0.5f), z), glm::vec3(side, 0.0f, 0.0f)};
            });
    }
    return builder.Finish("Wedge");
}

std::shared_ptr<Mesh> BuildCylinder(int segments)
{
    MeshBuilder builder(segments);
    // The side has its own rim vertices with level normals, apart from those of the discs, so
    // shading breaks sharply at the rim instead of blending round it.
    builder.AddSurface(k_RoundSegments, segments,
                       [](float u, float v)
                       {
                           const float angle = u * glm::two_pi<float>();
                           return SurfacePoint{AroundY(angle, 0.5f, v - 0.5f), AroundY(angle, 1.0f, 0.0f)};
                       });
    builder.AddDisc(0.5f, true);
    builder.AddDisc(-0.5f, false);
    return builder.Finish("Cylinder");
}

// A sphere of radius 0.5 whose lower half is moved down and upper half up by `stretch`; the band
// between them is the capsule's straight part.
std::shared_ptr<Mesh> BuildRound(const char* name, float stretch, int segments)
{
    MeshBuilder builder(segments);
    const int halfRings = k_RingSegments / 2;
    // Each half runs from the equator at v = 0 to its pole at v = 1, so `half` gives both the sign
    // of the latitude and the direction of the shift.
    for (const float half : {-1.0f, 1.0f})
    {
        builder.AddSurface(
            k_RoundSegments, halfRings,
            [half, stretch](float u, float v)
            {
                const float angle = u * glm::two_pi<float>();
                const float latitude = half * v * glm::half_pi<float>();
                const glm::vec3 normal = AroundY(angle, std::cos(latitude), std::sin(latitude));
                return SurfacePoint{normal * 0.5f + glm::vec3(0.0f, half * stretch, 0.0f), normal};
            });
    }
    // Without a stretch the halves already meet and the band would have no height. With 0.5 it
    // spans y from -0.5 to 0.5, and the halves add 0.5 at each end, 2 in all.
    if (stretch > 0.0f)
    {
        builder.AddSurface(k_RoundSegments, segments,
                           [stretch](float u, float v)
                           {
                               const float angle = u * glm::two_pi<float>();
                               return SurfacePoint{AroundY(angle, 0.5f, (v * 2.0f - 1.0f) * stretch),
                                                   AroundY(angle, 1.0f, 0.0f)};
                           });
    }
    return builder.Finish(name);
}

std::shared_ptr<Mesh> BuildPlane(int segments)
{
    MeshBuilder builder(segments);
    // The scale of 2 doubles the cuts: detail 4 gives 8 pieces along each edge.
    builder.AddFace(glm::vec3(-0.5f, 0.0f, 0.5f), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), 2);
    return builder.Finish("Plane");
}

std::shared_ptr<Mesh> BuildCone(int segments)
{
    MeshBuilder builder(segments);
    // The points at v = 1 all meet at the apex but keep the normal of their own angle, so shading
    // still runs round the tip.
    builder.AddSurface(
        k_RoundSegments, segments,
        [](float u, float v)
        {
            const float angle = u * glm::two_pi<float>();
            // The side's normal leans up by the slope: radius 0.5 over height 1.
            return SurfacePoint{AroundY(angle, 0.5f * (1.0f - v), v - 0.5f), AroundY(angle, 1.0f, 0.5f)};
        });
    builder.AddDisc(-0.5f, false);
    return builder.Finish("Cone");
}

std::shared_ptr<Mesh> BuildTorus()
{
    // Ring and tube radii add up to 0.5, which keeps the torus inside the unit cube; the hole has
    // a radius of 0.2.
    constexpr float k_Ring = 0.35f;
    constexpr float k_Tube = 0.15f;
    MeshBuilder builder(1); // round both ways: no straight edges to cut
    builder.AddSurface(k_RoundSegments, k_RingSegments,
                       [](float u, float v)
                       {
                           const float angle = u * glm::two_pi<float>();
                           const float around = v * glm::two_pi<float>();
                           const glm::vec3 normal = AroundY(angle, std::cos(around), std::sin(around));
                           return SurfacePoint{AroundY(angle, k_Ring, 0.0f) + normal * k_Tube, normal};
                       });
    return builder.Finish("Torus");
}

// One shared box per way of cutting its edges.
std::shared_ptr<const Mesh> SharedBox(const glm::ivec3& cuts)
{
    constexpr int k_Most = PrimitiveMesh::k_MostDetail;
    static std::array<std::shared_ptr<const Mesh>, k_Most * k_Most * k_Most> boxes;
    // Reads the cuts as digits in base k_Most: (1, 1, 1) is slot 0, (2, 1, 3) is 18 and (4, 4, 4)
    // is 63. Each cut must lie in 1 to k_Most; both Get overloads clamp before they call.
    auto& slot = boxes[static_cast<size_t>(((cuts.x - 1) * k_Most + cuts.y - 1) * k_Most + cuts.z - 1)];
    if (slot == nullptr)
    {
        slot = BuildBox(cuts);
    }
    return slot;
}

struct PrimitiveInfo
{
    PrimitiveType type;
    const char* name;
};

// Must keep the order of PrimitiveType, because Name uses the enum value as an index. Its length
// also sizes the cache in Get.
constexpr PrimitiveInfo k_Primitives[] = {
    {PrimitiveType::Box, "box"},           {PrimitiveType::Wedge, "wedge"},
    {PrimitiveType::Cylinder, "cylinder"}, {PrimitiveType::Sphere, "sphere"},
    {PrimitiveType::Capsule, "capsule"},   {PrimitiveType::Plane, "plane"},
    {PrimitiveType::Cone, "cone"},         {PrimitiveType::Torus, "torus"},
};
} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Build(PrimitiveType type, int detail)
{
    // Details out of range are pulled in: 0 becomes 1 and 9 becomes 4.
    const int segments = std::clamp(detail, 1, k_MostDetail);
    switch (type)
    {
    case PrimitiveType::Box:
        return BuildBox(glm::ivec3(segments));
    case PrimitiveType::Wedge:
        return BuildWedge(segments);
    case PrimitiveType::Cylinder:
        return BuildCylinder(segments);
    case PrimitiveType::Sphere:
        return BuildRound("Sphere", 0.0f, segments);
    case PrimitiveType::Capsule:
        return BuildRound("Capsule", 0.5f, segments);
    case PrimitiveType::Plane:
        return BuildPlane(segments);
    case PrimitiveType::Cone:
        return BuildCone(segments);
    case PrimitiveType::Torus:
        return BuildTorus();
    }
    // Reached only by a value that is none of the enumerators.
    return BuildBox(glm::ivec3(segments));
}

std::shared_ptr<const Mesh> PrimitiveMesh::Get(PrimitiveType type, int detail)
{
    static std::array<std::array<std::shared_ptr<const Mesh>, k_MostDetail>, std::size(k_Primitives)> cache;
    // A sphere and a torus are round every way, with no straight edge to cut: one mesh serves every detail,
    // so their parts share draw calls whatever their size.
    const bool round = type == PrimitiveType::Sphere || type == PrimitiveType::Torus;
    const int segments = round ? 1 : std::clamp(detail, 1, k_MostDetail);
    if (type == PrimitiveType::Box)
    {
        // Goes through the table that the overload by size uses, so an evenly cut box is one mesh
        // whichever way it is asked for.
        return SharedBox(glm::ivec3(segments));
    }
    auto& slot = cache[static_cast<size_t>(type)][static_cast<size_t>(segments - 1)];
    if (slot == nullptr)
    {
        slot = Build(type, segments);
    }
    return slot;
}

int PrimitiveMesh::DetailFor(const glm::vec3& size)
{
    // Absolute values let mirrored parts with negative sizes count by their length.
    const float longest = std::max({std::abs(size.x), std::abs(size.y), std::abs(size.z)});
    // A longest side of 6 gives 6 / 2.5 = 2.4, so 3 pieces; 12 would give 5 and is held to 4, and
    // a size of zero still gets 1.
    return std::clamp(static_cast<int>(std::ceil(longest / k_BendSpan)), 1, k_MostDetail);
}

glm::ivec3 PrimitiveMesh::CutsFor(const glm::vec3& size)
{
    // DetailFor's rule applied to each axis alone: (1, 3, 12) gives (1, 2, 4).
    return glm::clamp(glm::ivec3(glm::ceil(glm::abs(size) / k_BendSpan)), glm::ivec3(1),
                      glm::ivec3(k_MostDetail));
}

std::shared_ptr<const Mesh> PrimitiveMesh::Get(PrimitiveType type, const glm::vec3& size)
{
    return type == PrimitiveType::Box ? SharedBox(CutsFor(size)) : Get(type, DetailFor(size));
}

const char* PrimitiveMesh::Name(PrimitiveType type)
{
    return k_Primitives[static_cast<size_t>(type)].name;
}

// The match is exact, case included, and `out` keeps its old value when nothing matches.
bool PrimitiveMesh::FromName(std::string_view name, PrimitiveType& out)
{
    for (const PrimitiveInfo& info : k_Primitives)
    {
        if (name == info.name)
        {
            out = info.type;
            return true;
        }
    }
    return false;
}

const std::array<PrimitiveType, 8>& PrimitiveMesh::All()
{
    static const std::array<PrimitiveType, 8> all = {
        PrimitiveType::Box,     PrimitiveType::Wedge, PrimitiveType::Cylinder, PrimitiveType::Sphere,
        PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Cone,     PrimitiveType::Torus};
    return all;
}

} // namespace engine
