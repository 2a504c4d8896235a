/*
 * Decides from placements and sizes alone whether two collision objects overlap by more than
 * k_SureDepth. Between puts the pair in shape type order and picks one test for it, and each test
 * reads the world transforms and Bullet shapes directly. A true answer is definite, while false
 * only means "not sure". Nothing is stored between calls.
 */
#include "engine/physics/SureOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// How deep an overlap must be to be sure of, whatever the rounding.
constexpr btScalar k_SureDepth = 0.01f;
// Edge pairs closer to parallel than this are no axis of their own: the faces' axes decide.
constexpr btScalar k_ParallelEdges = 1e-4f;

struct Box
{
    btVector3 center;
    btMatrix3x3 axes; // columns: the box's own axes in the world
    btVector3 half;
};

// The cast is unchecked, so the object's shape must be a box; Between looks at the type first. The
// half extents include Bullet's collision margin.
Box BoxOf(const btCollisionObject& object)
{
    const auto& shape = static_cast<const btBoxShape&>(*object.getCollisionShape());
    return Box{object.getWorldTransform().getOrigin(), object.getWorldTransform().getBasis(),
               shape.getHalfExtentsWithMargin()};
}

// Separating axis test of two boxes: on each of the fifteen axes their shadows overlap by k_SureDepth.
bool BoxesOverlap(const Box& a, const Box& b)
{
    // Everything below is worked out in a's frame. The transposes serve as inverses, which holds
    // because a basis without scale is a pure rotation.
    const btMatrix3x3 r = a.axes.transposeTimes(b.axes); // r[i][j]: a's axis i on b's axis j
    const btVector3 t = a.axes.transpose() * (b.center - a.center);
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            absR[i][j] = std::abs(r[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        // b's half length projected onto a's axis i. With two aligned boxes of half size 1 and
        // centres 1.995 apart, 1 + 1 - 1.995 = 0.005 is under k_SureDepth, so the answer is false.
        const btScalar rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (a.half[i] + rb - std::abs(t[i]) < k_SureDepth)
        {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j)
    {
        const btScalar ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        // Column j of r is b's axis j seen from a, so this dot product is the centre distance
        // along that axis.
        const btScalar distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (ra + b.half[j] - distance < k_SureDepth)
        {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Length of the cross product of the two edges, the sine of their angle. The max keeps
            // rounding that takes r past 1 from giving the square root of a negative number.
            const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
            if (length < k_ParallelEdges)
            {
                continue;
            }
            const btScalar ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const btScalar rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const btScalar distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            // The axis was not normalised, so both shadows and the distance are scaled by length,
            // and the required depth must be too: edges 30 degrees apart give length 0.5 and a
            // threshold of 0.005.
            if (ra + rb - distance < k_SureDepth * length)
            {
                return false;
            }
        }
    }
    return true;
}

btScalar RadiusOf(const btCollisionObject& sphere)
{
    return static_cast<const btSphereShape&>(*sphere.getCollisionShape()).getRadius();
}

bool BoxAndSphereOverlap(const Box& box, const btCollisionObject& sphere)
{
    const btVector3 local = box.axes.transpose() * (sphere.getWorldTransform().getOrigin() - box.center);
    btVector3 outside(0, 0, 0);
    for (int i = 0; i < 3; ++i)
    {
        // Zero on each axis where the sphere's centre lies within the box's extent, so a centre
        // inside the box has distance 0. For half size 1, a centre at 1.3 leaves 0.3.
        outside[i] = std::max(std::abs(local[i]) - box.half[i], btScalar(0));
    }
    return outside.length() < RadiusOf(sphere) - k_SureDepth;
}

bool SpheresOverlap(const btCollisionObject& a, const btCollisionObject& b)
{
    const btScalar distance =
        (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length();
    return distance < RadiusOf(a) + RadiusOf(b) - k_SureDepth;
}

bool CapsuleAndSphereOverlap(const btCollisionObject& capsule, const btCollisionObject& sphere)
{
    const auto& shape = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
    const btVector3 axis = capsule.getWorldTransform().getBasis().getColumn(shape.getUpAxis());
    const btVector3 center = capsule.getWorldTransform().getOrigin();
    const btVector3 toSphere = sphere.getWorldTransform().getOrigin() - center;
    // Picks the point of the capsule's core segment nearest the sphere. The half height leaves out
    // the round caps: with 0.5, a sphere 2 up the axis is measured from 0.5, giving distance 1.5.
    const btScalar along = std::clamp(toSphere.dot(axis), -shape.getHalfHeight(), shape.getHalfHeight());
    const btScalar distance = (toSphere - axis * along).length();
    return distance < shape.getRadius() + RadiusOf(sphere) - k_SureDepth;
}

int TypeOf(const btCollisionObject& object)
{
    return object.getCollisionShape()->getShapeType();
}
} // namespace

bool SureOverlap::Between(const btCollisionObject& a, const btCollisionObject& b)
{
    const int typeA = TypeOf(a);
    const int typeB = TypeOf(b);
    // Ordering the pair halves the cases below. The comparison is strict, so equal types never
    // swap and the recursion goes one level at most.
    if (typeB < typeA)
    {
        return Between(b, a);
    }
    // BOX < SPHERE < CAPSULE among the proxy types.
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
    {
        return BoxesOverlap(BoxOf(a), BoxOf(b));
    }
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
    {
        return BoxAndSphereOverlap(BoxOf(a), b);
    }
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
    {
        return SpheresOverlap(a, b);
    }
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE)
    {
        return CapsuleAndSphereOverlap(b, a);
    }
    // A box with a capsule ends here too, as does every other shape type.
    return false;
}

} // namespace engine
