/*
 * Tests how a UI draw command becomes triangles. Most tests use one 40 x 40 square and reduce the
 * triangles to their area, extent and centroid, so fills are judged by the region they cover and
 * not by how it is cut up. The plain and rotated quads are checked vertex by vertex, which ties
 * those tests to the order in which corners are written. Screen y grows downwards throughout, so
 * the top edge has the smaller y.
 */
#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// The square spans (100, 200) to (140, 240), with an area of 1600 and its centre at (120, 220);
// the numbers expected below come from these.
UiDrawCommand Square(UiFillMethod method, float amount, bool fromEnd = false)
{
    UiDrawCommand command;
    command.position = glm::vec2(100, 200);
    command.size = glm::vec2(40, 40);
    command.fillMethod = method;
    command.fillAmount = amount;
    command.fillFromEnd = fromEnd;
    return command;
}

struct Coverage
{
    float area = 0.0f;
    // The corners start far outside on the wrong side, so the first point replaces both. With no
    // triangles they keep these values.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    glm::vec2 centroid{0.0f};
};

Coverage Cover(const UiDrawCommand& command)
{
    std::vector<UiVertex> vertices;
    UiGeometry::Append(command, vertices);
    EXPECT_EQ(vertices.size() % 3, 0u);
    Coverage coverage;
    glm::vec2 weighted(0.0f);
    for (size_t i = 0; i < vertices.size(); i += 3)
    {
        const glm::vec2 a = vertices[i].position;
        const glm::vec2 b = vertices[i + 1].position;
        const glm::vec2 c = vertices[i + 2].position;
        // Half the absolute cross product, so winding doesn't matter. Overlapping triangles count
        // twice and would make the total too large.
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        coverage.area += area;
        weighted += area * (a + b + c) / 3.0f;
        for (const glm::vec2& point : {a, b, c})
        {
            coverage.low = glm::min(coverage.low, point);
            coverage.high = glm::max(coverage.high, point);
        }
    }
    // An empty fill has no area, and dividing by it would give NaN.
    coverage.centroid = coverage.area > 0.0f ? weighted / coverage.area : glm::vec2(0.0f);
    return coverage;
}
} // namespace

TEST(UiGeometry, APlainQuadCoversItsRectangleWithItsTextureCorners)
{
    UiDrawCommand command = Square(UiFillMethod::None, 0.0f); // the amount only matters when filling
    command.uv = glm::vec4(0.5f, 0.0f, 1.0f, 0.5f);
    command.color = glm::vec4(1, 0, 0, 0.5f);
    std::vector<UiVertex> vertices;
    UiGeometry::Append(command, vertices);
    // Two triangles with corners repeated; vertex 0 is the top left and vertex 2 the bottom right.
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(vertices[0].position, glm::vec2(100, 200));
    EXPECT_EQ(vertices[0].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(vertices[2].position, glm::vec2(140, 240));
    EXPECT_EQ(vertices[2].uv, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(vertices[1].color, glm::vec4(1, 0, 0, 0.5f));
}

TEST(UiGeometry, LinearFillsKeepTheFilledPartFromTheirOrigin)
{
    // A quarter of 40 is 10, so x runs from 100 to 110; filling from the end keeps 130 to 140.
    const Coverage left = Cover(Square(UiFillMethod::Horizontal, 0.25f));
    EXPECT_EQ(left.low, glm::vec2(100, 200));
    EXPECT_EQ(left.high, glm::vec2(110, 240));
    const Coverage right = Cover(Square(UiFillMethod::Horizontal, 0.25f, true));
    EXPECT_EQ(right.low, glm::vec2(130, 200));

    // Vertical fills rise from the bottom edge at y = 240, and fromEnd makes them hang from the
    // top.
    const Coverage bottom = Cover(Square(UiFillMethod::Vertical, 0.5f));
    EXPECT_EQ(bottom.low, glm::vec2(100, 220));
    EXPECT_EQ(bottom.high, glm::vec2(140, 240));
    const Coverage top = Cover(Square(UiFillMethod::Vertical, 0.5f, true));
    EXPECT_EQ(top.high, glm::vec2(140, 220));

    EXPECT_EQ(Cover(Square(UiFillMethod::Horizontal, 0.0f)).area, 0.0f);
    // Amounts above 1 are clamped, so the fill never exceeds the square.
    EXPECT_FLOAT_EQ(Cover(Square(UiFillMethod::Horizontal, 1.7f)).area, 1600.0f);
}

TEST(UiGeometry, RadialFillSweepsClockwiseFromTheTop)
{
    const Coverage quarter = Cover(Square(UiFillMethod::Radial360, 0.25f));
    EXPECT_NEAR(quarter.area, 400.0f, 0.01f);
    EXPECT_GT(quarter.centroid.x, 120.0f); // the top-right quarter
    EXPECT_LT(quarter.centroid.y, 220.0f);

    const Coverage backwards = Cover(Square(UiFillMethod::Radial360, 0.25f, true));
    EXPECT_NEAR(backwards.area, 400.0f, 0.01f);
    EXPECT_LT(backwards.centroid.x, 120.0f); // the top-left quarter

    EXPECT_NEAR(Cover(Square(UiFillMethod::Radial360, 0.5f)).area, 800.0f, 0.01f);
    EXPECT_NEAR(Cover(Square(UiFillMethod::Radial360, 1.0f)).area, 1600.0f, 0.01f);
    // A growing area shows that the sweep has no stalls, also where it passes a corner. Adding
    // 0.05 repeatedly rounds, so the loop may stop short of 1; the full fill is checked above.
    float previous = 0.0f;
    for (float amount = 0.05f; amount <= 1.0f; amount += 0.05f)
    {
        const float area = Cover(Square(UiFillMethod::Radial360, amount)).area;
        EXPECT_GT(area, previous) << amount;
        previous = area;
    }
}

TEST(UiGeometry, RotatesClockwiseAboutThePivot)
{
    UiDrawCommand command = Square(UiFillMethod::None, 1.0f);
    command.rotationDegrees = 90.0f;
    std::vector<UiVertex> vertices;
    UiGeometry::Append(command, vertices);
    // The top-left corner turns a quarter clockwise about the centre (120, 220) to the top-right.
    EXPECT_NEAR(vertices[0].position.x, 140.0f, 1e-4f);
    EXPECT_NEAR(vertices[0].position.y, 200.0f, 1e-4f);
    // The texture coordinate stays with its corner, so the picture turns along with the quad.
    EXPECT_EQ(vertices[0].uv, glm::vec2(0.0f));
}
