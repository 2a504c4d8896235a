/*
 * Checks SureOverlap::Between, a yes-or-no answer on whether two Bullet collision objects surely
 * overlap, with Bullet's own contact test as the reference. A Body description goes through Make
 * to become a collision object that both can take. The claim under test is one-sided: a yes must
 * be confirmed by Bullet, while a no may still be a shallow overlap or a capsule within a box.
 * Hand-placed pairs pin down borderline cases, and random pairs look for disagreement elsewhere.
 */
#include "engine/physics/SureOverlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using engine::SureOverlap;

namespace
{

enum class Kind
{
    Box,
    Sphere,
    Capsule,
};

struct Body
{
    Kind kind = Kind::Box;
    btVector3 size{1, 1, 1}; // box: half extents; sphere: radius in x; capsule: radius in x, half height in y
    btVector3 position{0, 0, 0};
    btQuaternion rotation = btQuaternion::getIdentity();
};

// Collision objects as the physics world makes them, and Bullet's own contact test between them.
class SureOverlapTest : public ::testing::Test
{
protected:
    // The fixture owns shape and object, since the object keeps just a raw pointer to its shape.
    // The returned reference stays valid while more bodies are made: growing the vector moves the
    // unique_ptrs, not what they point to.
    btCollisionObject& Make(const Body& body)
    {
        std::unique_ptr<btCollisionShape> shape;
        switch (body.kind)
        {
        case Kind::Box:
        {
            auto box = std::make_unique<btBoxShape>(body.size);
            // Bullet counts the margin inside the half extents and setMargin keeps the outer size,
            // so a case's numbers are the box's full reach.
            box->setMargin(0.01f);
            shape = std::move(box);
            break;
        }
        case Kind::Sphere:
            shape = std::make_unique<btSphereShape>(body.size.x());
            break;
        case Kind::Capsule:
            // Bullet's capsule height is the distance between the cap centres, so {0.5, 1} reaches
            // 1.5 up and down from its centre.
            shape = std::make_unique<btCapsuleShape>(body.size.x(), 2 * body.size.y());
            break;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(body.rotation, body.position));
        m_Shapes.push_back(std::move(shape));
        m_Objects.push_back(std::move(object));
        return *m_Objects.back();
    }

    // The deepest point Bullet reports between the two (negative: they overlap), or nothing.
    bool BulletDepth(btCollisionObject& a, btCollisionObject& b, btScalar& depth)
    {
        // Keeps the smallest distance over the contact points. With no contact, depth stays
        // BT_LARGE_FLOAT; a contact alone is no proof of overlap, so callers test the sign too.
        struct Deepest : btCollisionWorld::ContactResultCallback
        {
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override
            {
                found = true;
                deepest = std::min(deepest, point.getDistance());
                return 0;
            }
            bool found = false;
            btScalar deepest = BT_LARGE_FLOAT;
        } callback;
        m_World.contactPairTest(&a, &b, callback);
        depth = callback.deepest;
        return callback.found;
    }

    // Members are destroyed in reverse order: objects go before the shapes they point at, and the
    // world before the parts it was built from.
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher{&m_Configuration};
    btDbvtBroadphase m_Broadphase;
    btCollisionWorld m_World{&m_Dispatcher, &m_Broadphase, &m_Configuration};
    std::vector<std::unique_ptr<btCollisionShape>> m_Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_Objects;
};

struct PairCase
{
    std::string name;
    Body a;
    Body b;
    // The answer expected of Between; false does not mean the bodies are apart.
    bool sure;
};

const btQuaternion k_Turned45(btVector3(0, 1, 0), SIMD_PI / 4);

// Omitted positions mean the origin, unturned. The hair case overlaps by 1 + 1 - 1.995 = 0.005,
// too little to be sure. A turned box reaches 1.414 along x: at 2.2 its corner lies at 0.786,
// inside the face at 1. The sphere off the corner is 0.566 from it, beyond its radius of 0.5.
const PairCase k_Cases[] = {
    {"DeepBoxes", {Kind::Box, {1, 1, 1}}, {Kind::Box, {2, 0.5f, 3}, {1, 0, 0}}, true},
    {"BoxesTouchingByAHair", {Kind::Box, {1, 1, 1}}, {Kind::Box, {1, 1, 1}, {1.995f, 0, 0}}, false},
    {"BoxesApart", {Kind::Box, {1, 1, 1}}, {Kind::Box, {1, 1, 1}, {2.5f, 0, 0}}, false},
    // Their boxes in the world overlap; the turned one's corner stops short of the other.
    {"TurnedBoxCornerShortOfTheOther",
     {Kind::Box, {1, 1, 1}},
     {Kind::Box, {1, 1, 1}, {2.5f, 0, 0}, k_Turned45},
     false},
    {"TurnedBoxCornerIntoTheOther",
     {Kind::Box, {1, 1, 1}},
     {Kind::Box, {1, 1, 1}, {2.2f, 0, 0}, k_Turned45},
     true},
    {"SphereInsideABox", {Kind::Box, {3, 1, 3}}, {Kind::Sphere, {0.5f, 0, 0}, {1, 0.5f, 1}}, true},
    // Beyond the box's corner, though within its box in the world.
    {"SphereOffABoxCorner", {Kind::Box, {1, 1, 1}}, {Kind::Sphere, {0.5f, 0, 0}, {1.4f, 1.4f, 0}}, false},
    {"SpheresOverlapping", {Kind::Sphere, {1, 0, 0}}, {Kind::Sphere, {1, 0, 0}, {1.5f, 0, 0}}, true},
    {"SpheresApart", {Kind::Sphere, {1, 0, 0}}, {Kind::Sphere, {1, 0, 0}, {2.1f, 0, 0}}, false},
    {"SphereAtACapsulesCap", {Kind::Capsule, {0.5f, 1, 0}}, {Kind::Sphere, {0.5f, 0, 0}, {0, 1.8f, 0}}, true},
    {"SphereBesideACapsulesCap",
     {Kind::Capsule, {0.5f, 1, 0}},
     {Kind::Sphere, {0.5f, 0, 0}, {0.8f, 1.8f, 0}},
     false},
    // Left to the full test, however deep.
    {"CapsuleInsideABox", {Kind::Box, {3, 3, 3}}, {Kind::Capsule, {0.5f, 1, 0}}, false},
};

class SureOverlapCaseTest : public SureOverlapTest, public ::testing::WithParamInterface<PairCase>
{
};

TEST_P(SureOverlapCaseTest, TellsASureOverlapBothWaysRound)
{
    btCollisionObject& a = Make(GetParam().a);
    btCollisionObject& b = Make(GetParam().b);
    EXPECT_EQ(SureOverlap::Between(a, b), GetParam().sure);
    EXPECT_EQ(SureOverlap::Between(b, a), GetParam().sure);
    btScalar depth = 0;
    // An unsure pair is not put to Bullet, because it may overlap or not.
    if (GetParam().sure)
    {
        EXPECT_TRUE(BulletDepth(a, b, depth) && depth < 0) << "Bullet reports the overlap too";
    }
}

// GoogleTest builds test names from this, so each case needs a unique name of letters and digits.
std::string CaseName(const ::testing::TestParamInfo<PairCase>& tested)
{
    return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Pairs, SureOverlapCaseTest, ::testing::ValuesIn(k_Cases), CaseName);

// Boxes and spheres thrown together at random, turned any way: a sure overlap is always one Bullet reports,
// and one Bullet finds deep is always sure.
TEST_F(SureOverlapTest, AgreesWithBulletOnRandomPairs)
{
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> extent(0.2f, 2.0f);
    const auto randomBody = [&]
    {
        Body body;
        body.kind = unit(random) < 0.3f ? Kind::Sphere : Kind::Box;
        body.size = btVector3(extent(random), extent(random), extent(random));
        body.position = btVector3(2 * unit(random), 2 * unit(random), 2 * unit(random));
        // The axis has z between 1 and 3, so it never has zero length, which the quaternion could
        // not normalise.
        body.rotation =
            btQuaternion(btVector3(unit(random), unit(random), unit(random) + 2.0f), 2 * unit(random));
        return body;
    };
    int sure = 0;
    for (int i = 0; i < 400; ++i)
    {
        btCollisionObject& a = Make(randomBody());
        btCollisionObject& b = Make(randomBody());
        btScalar depth = 0;
        const bool reported = BulletDepth(a, b, depth);
        if (SureOverlap::Between(a, b))
        {
            ++sure;
            EXPECT_TRUE(reported && depth < 0) << "pair " << i;
        }
        else
        {
            // Leaves a band for shallow overlaps: an unsure pair 0.03 deep passes, one 0.06 deep
            // fails.
            EXPECT_FALSE(reported && depth < -0.05f) << "pair " << i << " overlaps by " << -depth;
        }
    }
    // Without this, an answer that was hardly ever yes would leave the first check almost untried.
    EXPECT_GT(sure, 100) << "the pairs are thrown close enough to overlap often";
}

} // namespace
