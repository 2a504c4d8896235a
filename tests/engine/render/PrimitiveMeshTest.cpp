/*
 * Checks the built-in shapes against geometry worked out by hand. A table pairs each shape with
 * its size, area and convexity; one parameterised test walks the triangles of each entry, and
 * another asks whether the shape mirrors onto itself at each level of detail. Further tests cover
 * mesh sharing, names, how a size becomes a number of cuts, and transformed bounds. Meshes from
 * Get are shared between callers, so the test that rewrites geometry takes its own from Build.
 */
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <set>

using namespace engine;

namespace
{
struct ShapeCase
{
    PrimitiveType type;
    glm::vec3 size;
    float area;
    // Turns on the outward check. The torus can't use it, because the faces around its hole look
    // towards its centre.
    bool convex;
    glm::vec3 inside; // a point inside a convex shape
};

// The areas follow from the sizes. The wedge has a bottom and a back of 1 each, two half-square
// sides and a slope of root two, which makes 3 + 1.414. The capsule is a sphere of diameter 1 (pi)
// plus a tube 1 long (pi). The torus uses 4 pi² R r with R = 0.35 and r = 0.15, giving a width of
// 2 * (0.35 + 0.15) = 1. The wedge's inside point avoids the origin, which lies on its slope.
const ShapeCase k_Shapes[] = {
    {PrimitiveType::Box, {1, 1, 1}, 6.0f, true, {0, 0, 0}},
    {PrimitiveType::Wedge, {1, 1, 1}, 4.0f + glm::root_two<float>() - 1.0f, true, {0, -0.25f, 0.25f}},
    {PrimitiveType::Cylinder, {1, 1, 1}, 1.5f * glm::pi<float>(), true, {0, 0, 0}},
    {PrimitiveType::Sphere, {1, 1, 1}, glm::pi<float>(), true, {0, 0, 0}},
    {PrimitiveType::Capsule, {1, 2, 1}, 2.0f * glm::pi<float>(), true, {0, 0, 0}},
    {PrimitiveType::Plane, {1, 0, 1}, 1.0f, false, {0, 0, 0}},
    {PrimitiveType::Cone,
     {1, 1, 1},
     glm::pi<float>() * 0.5f * (std::sqrt(1.25f) + 0.5f),
     true,
     {0, -0.25f, 0}},
    {PrimitiveType::Torus,
     {1, 0.3f, 1},
     4.0f * glm::pi<float>() * glm::pi<float>() * 0.35f * 0.15f,
     false,
     {0, 0, 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Failures then show the shape's name instead of raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out)
{
    *out << PrimitiveMesh::Name(shape.type);
}

class PrimitiveMeshShapes : public testing::TestWithParam<ShapeCase>
{
};
} // namespace

TEST_P(PrimitiveMeshShapes, IsAWellFormedSurfaceOfTheDocumentedSize)
{
    const ShapeCase& shape = GetParam();
    const auto mesh = PrimitiveMesh::Get(shape.type);
    ASSERT_NE(mesh, nullptr);
    const auto& vertices = mesh->vertices();
    const auto& indices = mesh->indices();
    ASSERT_FALSE(indices.empty());
    // Three indices make one triangle, and the area loop below steps by three.
    ASSERT_EQ(indices.size() % 3, 0u);

    for (const Vertex& vertex : vertices)
    {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        // The tolerance is tight even for round shapes, so they need vertices right at their
        // extremes, such as 0.5 from the centre along each axis of the sphere.
        EXPECT_NEAR(mesh->bounds().size()[axis], shape.size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh->bounds().center[axis], 0.0f, 1e-4f) << "axis " << axis;
    }

    float area = 0.0f;
    for (size_t i = 0; i < indices.size(); i += 3)
    {
        ASSERT_LT(indices[i + 2], vertices.size());
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        // The cross product's length is twice the triangle's area, and its direction tells the
        // winding, so one value serves both the area sum and the facing checks.
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        area += glm::length(facing) * 0.5f;
        // Counter-clockwise seen from where the normals point, and outwards on convex shapes.
        EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        if (shape.convex)
        {
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            // Normals and winding could both be flipped and still agree, so convex shapes are also
            // measured from a point known to be inside.
            EXPECT_GT(glm::dot(facing, centroid - shape.inside), 0.0f) << "triangle " << i / 3;
        }
    }
    // Polygons slightly undershoot round surfaces; a missing or doubled face would be far off.
    EXPECT_NEAR(area, shape.area, shape.area * 0.04f);
}

// The generated names become part of the test names, so Name must give a different,
// identifier-like word for each shape.
INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveMeshShapes, testing::ValuesIn(k_Shapes),
                         [](const testing::TestParamInfo<ShapeCase>& shapeInfo)
                         { return std::string(PrimitiveMesh::Name(shapeInfo.param.type)); });

TEST(PrimitiveMesh, SharesOneMeshPerShapeAndBuildsFreshOnesOnRequest)
{
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Box), PrimitiveMesh::Get(PrimitiveType::Box));
    // The built mesh lives until the comparison is done, so its address can't be reused and
    // differing pointers mean two separate objects.
    EXPECT_NE(PrimitiveMesh::Build(PrimitiveType::Box).get(), PrimitiveMesh::Get(PrimitiveType::Box).get());
    EXPECT_NE(PrimitiveMesh::Get(PrimitiveType::Box, 1), PrimitiveMesh::Get(PrimitiveType::Box, 2));
    EXPECT_NE(PrimitiveMesh::Get(PrimitiveType::Capsule, 1), PrimitiveMesh::Get(PrimitiveType::Capsule, 2));
    // Asking for more detail must change nothing for these two: Get answers the same mesh, and
    // even a fresh Build has the same number of vertices.
    for (PrimitiveType round : {PrimitiveType::Sphere, PrimitiveType::Torus})
    {
        const auto& mesh = PrimitiveMesh::Get(round, 1);
        EXPECT_EQ(PrimitiveMesh::Get(round, PrimitiveMesh::k_MostDetail), mesh) << "no straight edge to cut";
        EXPECT_EQ(mesh->vertices().size(),
                  PrimitiveMesh::Build(round, PrimitiveMesh::k_MostDetail)->vertices().size());
    }
}

TEST(PrimitiveMesh, NamesRoundTripAndUnknownNamesAreRefused)
{
    for (PrimitiveType type : PrimitiveMesh::All())
    {
        PrimitiveType parsed = PrimitiveType::Box;
        EXPECT_TRUE(PrimitiveMesh::FromName(PrimitiveMesh::Name(type), parsed));
        EXPECT_EQ(parsed, type);
    }
    // Starts as something other than a box, so a refused name that still wrote a result would show
    // up below.
    PrimitiveType untouched = PrimitiveType::Torus;
    EXPECT_FALSE(PrimitiveMesh::FromName("cube", untouched));
    EXPECT_FALSE(PrimitiveMesh::FromName("Box", untouched));
    EXPECT_EQ(untouched, PrimitiveType::Torus);
}

// Mirrored placements of a shape share the unmirrored ones' draw call when the shape is its own mirror image.
TEST_P(PrimitiveMeshShapes, IsItsOwnMirrorImageAcrossXAtEveryDetail)
{
    for (int detail = 1; detail <= PrimitiveMesh::k_MostDetail; ++detail)
    {
        EXPECT_TRUE(PrimitiveMesh::Get(GetParam().type, detail)->mirrorsOntoItselfAcrossX()) << detail;
    }
}

TEST(Mesh, AMeshThatIsNotItsOwnMirrorImageSaysSo)
{
    // SetGeometry changes the mesh in place, so the test needs one of its own; altering the shared
    // box would leak into other tests.
    auto box = PrimitiveMesh::Build(PrimitiveType::Box, 1);
    std::vector<Vertex> vertices = box->vertices();
    vertices[0].position.x += 0.25f;
    box->SetGeometry(vertices, box->indices());
    EXPECT_FALSE(box->mirrorsOntoItselfAcrossX()) << "one corner moved";
    // Starting again from the shared box undoes the moved corner, which leaves the colour as the
    // sole difference.
    vertices = PrimitiveMesh::Get(PrimitiveType::Box, 1)->vertices();
    vertices[0].color = glm::vec4(1, 0, 0, 1);
    box->SetGeometry(vertices, box->indices());
    EXPECT_FALSE(box->mirrorsOntoItselfAcrossX()) << "one corner coloured";
    // The wedge is symmetric across x as it stands. Swapping x and z in positions and normals
    // makes it rise along x, so its low and high ends no longer match when x is flipped.
    vertices = PrimitiveMesh::Get(PrimitiveType::Wedge, 1)->vertices();
    for (Vertex& vertex : vertices)
    {
        vertex.position = glm::vec3(vertex.position.z, vertex.position.y, vertex.position.x);
        vertex.normal = glm::vec3(vertex.normal.z, vertex.normal.y, vertex.normal.x);
    }
    box->SetGeometry(vertices, {});
    EXPECT_FALSE(box->mirrorsOntoItselfAcrossX()) << "a ramp rising along x";
}

// A box's edges are cut by their own lengths: a long plank is cut along its length only.
TEST(PrimitiveMesh, ABoxIsCutEdgeByEdgeAsItsSizeNeeds)
{
    // An edge of 2.5 stays whole and one of 2.6 is cut in two. The sign is ignored, since mirrored
    // objects have negative sizes, and huge edges stop at k_MostDetail.
    EXPECT_EQ(PrimitiveMesh::CutsFor(glm::vec3(0.5f)), glm::ivec3(1));
    EXPECT_EQ(PrimitiveMesh::CutsFor(glm::vec3(0.2f, 2.5f, 0.2f)), glm::ivec3(1));
    EXPECT_EQ(PrimitiveMesh::CutsFor(glm::vec3(0.2f, 0.2f, -2.6f)), glm::ivec3(1, 1, 2));
    EXPECT_EQ(PrimitiveMesh::CutsFor(glm::vec3(13.5f, 0.2f, 4.0f)), glm::ivec3(4, 1, 2));
    EXPECT_EQ(PrimitiveMesh::CutsFor(glm::vec3(400.0f)), glm::ivec3(PrimitiveMesh::k_MostDetail));

    const auto plank = PrimitiveMesh::Get(PrimitiveType::Box, glm::vec3(13.5f, 0.2f, 4.0f));
    std::set<float> xs;
    std::set<float> ys;
    std::set<float> zs;
    for (const Vertex& vertex : plank->vertices())
    {
        xs.insert(vertex.position.x);
        ys.insert(vertex.position.y);
        zs.insert(vertex.position.z);
    }
    // An edge in n pieces has n + 1 distinct coordinates: cuts of 4, 1 and 2 give 5, 2 and 3. The
    // sets compare floats exactly, so faces that meet must compute the same values for shared
    // edges.
    EXPECT_EQ(xs.size(), 5u);
    EXPECT_EQ(ys.size(), 2u);
    EXPECT_EQ(zs.size(), 3u);
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Box, glm::vec3(400.0f)),
              PrimitiveMesh::Get(PrimitiveType::Box))
        << "cut alike, one mesh";
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Cylinder, glm::vec3(0.2f, 0.2f, 6.0f)),
              PrimitiveMesh::Get(PrimitiveType::Cylinder, 3))
        << "other shapes are cut by their longest side";
}

// Points on the box's edges are repeated for each face that meets there; merged by position, they
// would number 98 instead of 150.
TEST(PrimitiveMesh, FacesAreSubdividedSoBendingCurvesThem)
{
    // A box face split into a 4 x 4 grid has 25 points; six faces give 150.
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveType::Box)->vertices().size(), 150u);
}

TEST(Bounds, TransformedBoxEnclosesTheRotatedCorners)
{
    const Bounds unit{glm::vec3(0.0f), glm::vec3(0.5f)};
    const glm::mat4 turned = glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // The right-hand matrix applies first, so the box turns about its own centre and then moves.
    // The other order would swing the offset round as well.
    const Bounds moved = unit.Transformed(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)) * turned);
    EXPECT_NEAR(moved.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(moved.center.z, 3.0f, 1e-5f);
    // A corner at (0.5, 0.5) in the ground plane turned by 45 degrees lands on an axis at root
    // 0.5, about 0.707. Turning about y leaves the height alone.
    EXPECT_NEAR(moved.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(moved.extents.y, 0.5f, 1e-5f);
}
