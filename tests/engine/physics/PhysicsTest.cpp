/*
 * Checks the queries on the physics world: rays, box overlaps, bounds overlaps and the per-layer
 * revision. The tests build a small scene and then compare a query's answer with positions worked
 * out by hand. No frames are run in between, so each query has to bring the colliders up to date
 * itself after a move, a resize or a switch. Results go into variables or buffers owned by the
 * caller, whose size caps the number of hits. Layer masks and trigger settings decide what a query
 * may meet.
 */
#include "engine/physics/Physics.h"

#include "PhysicsTestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"
#include "support/counting/AllocationCounter.h"

#include <array>
#include <functional>

using namespace engine;
using namespace physics_tests;

namespace
{

class PhysicsTest : public testing_support::EngineTest
{
};

// Of unit length, and most rays here start above their target, so the expected distance is simply
// the difference in height.
constexpr glm::vec3 k_Down{0.0f, -1.0f, 0.0f};

TEST_F(PhysicsTest, RaycastReportsPointNormalDistanceAndCollider)
{
    GameObject* ground = MakeGround();
    RaycastHit hit;
    // No distance or mask is given, so the defaults must reach the ground 5 units below.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(1.0f, 5.0f, 2.0f), k_Down, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The hit holds a handle rather than a plain pointer, hence Get.
    EXPECT_EQ(hit.collider.Get(), ground->GetComponent<Collider>());
    EXPECT_EQ(hit.transform(), &ground->transform());
}

// One shape to create, the ray's starting point, and the distance and normal expected from it.
struct ShapeCase
{
    const char* name;
    ColliderShapeKind kind;
    glm::vec3 origin;
    float expectedDistance;
    glm::vec3 expectedNormal;
};

// Every shape placed at (0, 1, 10) with a unit size, hit by a ray going down from above it.
TEST_F(PhysicsTest, RaycastMeetsEveryShapeWhereItIs)
{
    // The unit wedge rises 1 over a depth of 1, a slope of 45 degrees, so both parts of its normal
    // are the square root of 0.5.
    const float slope = std::sqrt(0.5f);
    const ShapeCase cases[] = {
        {"box", ColliderShapeKind::Box, {0.0f, 5.0f, 10.0f}, 3.5f, {0.0f, 1.0f, 0.0f}},
        {"sphere", ColliderShapeKind::Sphere, {0.0f, 5.0f, 10.0f}, 3.5f, {0.0f, 1.0f, 0.0f}},
        // The slope is at half height over the middle of the wedge; its normal leans back (-z).
        {"ramp", ColliderShapeKind::Ramp, {0.0f, 5.0f, 10.0f}, 4.0f, {0.0f, slope, -slope}},
        {"ramp near the top", ColliderShapeKind::Ramp, {0.0f, 5.0f, 10.3f}, 3.7f, {0.0f, slope, -slope}},
        {"capsule", ColliderShapeKind::Capsule, {0.0f, 5.0f, 10.0f}, 3.0f, {0.0f, 1.0f, 0.0f}},
    };
    // The box and the sphere end at y = 1.5, so a ray from y = 5 travels 3.5. The ramp is at y = 1
    // over its middle and 0.3 higher 0.3 further on, giving 4 and 3.7. The capsule's default
    // height of 2 puts its top at y = 2, giving 3.
    for (const ShapeCase& shapeCase : cases)
    {
        SCOPED_TRACE(shapeCase.name);
        GameObject* object = GameObject::Create(shapeCase.name);
        object->transform().SetPosition(glm::vec3(0.0f, 1.0f, 10.0f));
        // No size is set on any of them, so the defaults of each collider are tested as well.
        switch (shapeCase.kind)
        {
        case ColliderShapeKind::Box:
            object->AddComponent<BoxCollider>();
            break;
        case ColliderShapeKind::Sphere:
            object->AddComponent<SphereCollider>();
            break;
        case ColliderShapeKind::Ramp:
            object->AddComponent<RampCollider>();
            break;
        case ColliderShapeKind::Capsule:
            object->AddComponent<CharacterController>();
            break;
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(shapeCase.origin, k_Down, hit, 10.0f));
        EXPECT_NEAR(hit.distance, shapeCase.expectedDistance, 0.02f);
        // The dot product of two unit vectors is 1 only if they point the same way.
        EXPECT_NEAR(glm::dot(hit.normal, shapeCase.expectedNormal), 1.0f, 1e-3f);
        // All shapes use the same place, so each has to be gone at once, before the next ray is
        // cast.
        DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformScaleAndShapeChanges)
{
    GameObject* object = MakeBox("box", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    // Half the box's height above its centre: 1 + 0.5.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

    object->transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

    object->transform().SetLocalScale(glm::vec3(1.0f, 4.0f, 1.0f));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    // The scale of 4 stretches the box about its position: 2 + 4 * 0.5 = 4.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);

    object->GetComponent<BoxCollider>()->SetCenter(glm::vec3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    // The centre's offset is scaled too: 2 + 0.5 * 4 puts the middle at 4, and half the height of
    // 4 puts the top at 6.
    EXPECT_NEAR(hit.point.y, 6.0f, 1e-3f);

    object->transform().SetPosition(glm::vec3(5.0f, 2.0f, 0.0f));
    // Moved to x = 5, the box must no longer be met at its old place.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down));
}

// Only what moved is placed again before a query: a collider under a parent that moved (its matrix read in
// between, so only the parent's move marks it), and a second move before any query, are both followed.
TEST_F(PhysicsTest, CollidersFollowTheirParentsMoves)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = MakeBox("child", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f));
    // With true the child keeps its place in the world, and the parent is at the origin, so its
    // local height is 1 as well.
    child->transform().SetParent(&parent->transform(), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

    parent->transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    // Reads the child's matrix on purpose: 2 + 1 = 3. The query that follows must still notice
    // that the collider has moved.
    EXPECT_NEAR(child->transform().position().y, 3.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);

    parent->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    parent->transform().SetPosition(glm::vec3(0.0f, 4.0f, 0.0f));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit));
    // Only the second of the two moves counts: 4 + 1 + 0.5 = 5.5.
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0.0f, 10.0f, 0.0f), k_Down, hit)) << "a query with nothing moved";
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

// The three colliders are stacked under the ray: the coin's top is at 2.25, the obstacle's at 1
// and the ground's at 0. Leaving a layer out of the mask lets the ray pass through to the next
// one.
TEST_F(PhysicsTest, RaycastKeepsToTheLayerMask)
{
    MakeGround();
    MakeBox("obstacle", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), LayerMask::k_Obstacle);
    MakeBox("coin", glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(0.5f), LayerMask::k_Collectable, true);
    const glm::vec3 origin(0.0f, 10.0f, 0.0f);

    struct MaskCase
    {
        uint32_t mask;
        const char* expected;
    };
    const MaskCase cases[] = {
        {LayerMask::k_Everything, "coin"},
        {LayerMask::GetMask({"Obstacle"}), "obstacle"},
        {LayerMask::GetMask({"Walkable"}), "ground"},
        {LayerMask::GetMask({"Walkable", "Obstacle"}), "obstacle"},
        {LayerMask::Bit(LayerMask::k_Walkable) | LayerMask::Bit(LayerMask::k_Collectable), "coin"},
        {LayerMask::GetMask({"UI"}), nullptr},
    };
    for (const MaskCase& maskCase : cases)
    {
        SCOPED_TRACE(maskCase.mask);
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, k_Down, hit, 100.0f, maskCase.mask);
        // The case for the UI layer expects no hit, as nothing in the scene is on that layer.
        ASSERT_EQ(found, maskCase.expected != nullptr);
        if (found)
        {
            EXPECT_EQ(NameOf(hit.collider.Get()), maskCase.expected);
        }
    }
    RaycastHit hit;
    // The mask allows everything, so it is only the trigger setting that takes the coin out.
    ASSERT_TRUE(Physics::Raycast(origin, k_Down, hit, 100.0f, LayerMask::k_Everything,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(NameOf(hit.collider.Get()), "obstacle") << "the trigger coin is skipped";
}

TEST_F(PhysicsTest, RaycastStopsAtMaxDistanceAndNeedsADirection)
{
    MakeGround();
    // The ground is exactly 5 units away, so 4.9 falls just short and 5.1 just reaches it.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down, 4.9f));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down, 5.1f));
    // Without a direction or without any length there is no ray, and the answer is a plain miss.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), glm::vec3(0.0f), 100.0f));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down, 0.0f));
    // A direction of any length works.
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down * 0.01f, 5.1f));
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderDoesNotMeetIt)
{
    MakeGround();
    MakeBox("crate", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f), LayerMask::k_Obstacle);
    MakeRamp(10.0f, 2.0f, 2.0f);
    RaycastHit hit;
    // The ray starts in the middle of the crate and must leave it without a hit, neither at the
    // start nor on the way out.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 1.0f, 0.0f), k_Down, hit));
    EXPECT_EQ(NameOf(hit.collider.Get()), "ground");
    // The ramp spans z = 10 to 12 and is 1 high at z = 11, so a start at y = 0.5 lies inside the
    // wedge.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 0.5f, 11.0f), k_Down, hit));
    EXPECT_EQ(NameOf(hit.collider.Get()), "ground");
}

TEST_F(PhysicsTest, HitBufferKeepsTheNearestHitsNearestFirst)
{
    // The boxes stand at z = 10, 8, 6 and 4, made from far to near, so hits in the order of making
    // would come out the wrong way round.
    for (int i = 0; i < 4; ++i)
    {
        MakeBox("box" + std::to_string(i), glm::vec3(0.0f, 0.5f, 10.0f - 2.0f * static_cast<float>(i)),
                glm::vec3(1.0f));
    }
    const Ray ray{glm::vec3(0.0f, 0.5f, -5.0f), glm::vec3(0.0f, 0.0f, 1.0f)};

    std::array<RaycastHit, 8> all;
    ASSERT_EQ(Physics::Raycast(ray, 100.0f, LayerMask::k_Everything, all), 4);
    EXPECT_EQ(NameOf(all[0].collider.Get()), "box3");
    EXPECT_EQ(NameOf(all[3].collider.Get()), "box0");
    // The front face of box3 is at z = 3.5, and the ray starts at z = -5.
    EXPECT_NEAR(all[0].distance, 8.5f, 1e-3f);

    // A buffer that is too small must drop the farther hits, not the ones found last.
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(Physics::Raycast(ray, 100.0f, LayerMask::k_Everything, two), 2);
    EXPECT_EQ(NameOf(two[0].collider.Get()), "box3");
    EXPECT_EQ(NameOf(two[1].collider.Get()), "box2");

    // An empty buffer is allowed and simply holds no hits.
    EXPECT_EQ(Physics::Raycast(ray, 100.0f, LayerMask::k_Everything, std::span<RaycastHit>()), 0);
}

TEST_F(PhysicsTest, RaycastIntoTheCallersBufferAllocatesNothing)
{
    MakeGround();
    MakeBox("obstacle", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), LayerMask::k_Obstacle);
    std::array<RaycastHit, 1> buffer;
    const glm::vec3 origin(0.0f, 0.3f, 0.0f);
    const uint32_t walkable = LayerMask::GetMask({"Walkable"});
    // A first cast before counting, so that one-time allocations stay out of the count. Building
    // the mask is kept outside for the same reason.
    ASSERT_EQ(Physics::Raycast(glm::vec3(3.0f, 0.2f, 0.0f), k_Down, 0.3f, walkable, buffer), 1);

    testing_support::AllocationCounter counter;
    int hits = 0;
    for (int i = 0; i < 10; ++i)
    {
        // At x = 3 the ray passes beside the obstacle, and with a length of 0.4 from y = 0.3 it
        // just reaches the ground.
        hits += Physics::Raycast(origin + glm::vec3(3.0f, 0.0f, 0.1f * static_cast<float>(i)), k_Down, 0.4f,
                                 walkable, buffer);
        RaycastHit single;
        hits += Physics::Raycast(origin + glm::vec3(0.0f, 5.0f, 0.0f), k_Down, single) ? 1 : 0;
    }
    // Ten rounds with one hit from each kind of call. It shows that the calls counted below really
    // met something.
    EXPECT_EQ(hits, 20);
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreNotInTheWorld)
{
    GameObject* box = MakeBox("box", glm::vec3(0.0f), glm::vec3(1.0f));
    const glm::vec3 origin(0.0f, 5.0f, 0.0f);
    ASSERT_TRUE(Physics::Raycast(origin, k_Down));

    // Disabling the collider and deactivating its object are two separate ways out of the world,
    // and each has to bring the collider back when undone.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(origin, k_Down));
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(origin, k_Down));

    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin, k_Down));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(origin, k_Down));

    DestroyImmediate(box);
    EXPECT_FALSE(Physics::Raycast(origin, k_Down));
}

// A disabled collider's object waits out of every query; back, it is where its Transform now says, and a
// destroyed one leaves for good.
TEST_F(PhysicsTest, AColliderMovedWhileDisabledComesBackWhereItIsNow)
{
    GameObject* box = MakeBox("box", glm::vec3(0.0f), glm::vec3(1.0f));
    auto* collider = box->GetComponent<BoxCollider>();
    const glm::vec3 before(0.0f, 5.0f, 0.0f);
    const glm::vec3 after(10.0f, 5.0f, 0.0f);
    std::array<Collider*, 2> found{};
    collider->SetEnabled(false);
    // Moved while out of the world, so the new place has to be taken over when the collider is
    // enabled again.
    box->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Physics::Raycast(after, k_Down));
    EXPECT_EQ(Physics::OverlapBounds(glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(1.0f), found), 0);

    collider->SetEnabled(true);
    // Its old place must be empty, or the collider would have come back where it was disabled.
    EXPECT_FALSE(Physics::Raycast(before, k_Down));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(after, k_Down, hit));
    EXPECT_EQ(hit.collider.Get(), collider);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapBounds(glm::vec3(0.0f), glm::vec3(1.0f), found), 0);

    // Destroys the box while its collider is already out of the world, which must neither fail nor
    // bring it back.
    collider->SetEnabled(false);
    DestroyImmediate(box);
    EXPECT_FALSE(Physics::Raycast(after, k_Down));
}

// The bounds query answers in the order of the colliders' places, whatever came and went before: slots freed
// by destroyed objects are handed out again, so the order objects were made in is not the order of their ids.
TEST_F(PhysicsTest, OverlapBoundsAnswersInTheOrderOfTheCollidersPlaces)
{
    for (int i = 0; i < 3; ++i)
    {
        // Made and destroyed at once, which leaves free slots for the boxes below to take.
        DestroyImmediate(MakeBox("gone" + std::to_string(i), glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(1.0f)));
    }
    // Made in this order: (x, z) = (4, 0), (0, 2), (2, 0), (0, 0), (2, 2), (4, 2).
    const std::array<glm::vec2, 6> places = {glm::vec2(4.0f, 0.0f), glm::vec2(0.0f, 2.0f),
                                             glm::vec2(2.0f, 0.0f), glm::vec2(0.0f, 0.0f),
                                             glm::vec2(2.0f, 2.0f), glm::vec2(4.0f, 2.0f)};
    std::vector<GameObject*> boxes;
    for (size_t i = 0; i < places.size(); ++i)
    {
        boxes.push_back(
            MakeBox("box" + std::to_string(i), glm::vec3(places[i].x, 0.0f, places[i].y), glm::vec3(1.0f)));
    }
    // One moved back and forth, as a collider hidden and shown again.
    boxes[2]->SetActive(false);
    boxes[2]->transform().SetPosition(glm::vec3(2.0f, 0.0f, 1.0f));
    boxes[2]->SetActive(true);
    boxes[2]->transform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));

    std::array<Collider*, 8> found{};
    // The bounds reach from x = -1 to 5 and from z = -1 to 3, so all six boxes are found and only
    // their order is in question.
    ASSERT_EQ(Physics::OverlapBounds(glm::vec3(2.0f, 0.0f, 1.0f), glm::vec3(3.0f, 1.0f, 2.0f), found), 6);
    std::vector<std::string> order;
    for (size_t i = 0; i < 6; ++i)
    {
        order.push_back(found[i]->gameObject().name());
    }
    // Sorted by z first and then by x: the row at z = 0 from x = 0 to 4, then the row at z = 2.
    // All have the same height, so y decides nothing here.
    EXPECT_EQ(order, (std::vector<std::string>{"box3", "box2", "box0", "box1", "box4", "box5"}));
}

TEST_F(PhysicsTest, HitBufferReadsNullOnceTheColliderIsGone)
{
    GameObject* box = MakeBox("box", glm::vec3(0.0f), glm::vec3(1.0f));
    std::array<RaycastHit, 1> buffer;
    ASSERT_EQ(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down, 10.0f, LayerMask::k_Everything, buffer),
              1);
    // The buffer still holds the old hit. Its handle must notice that the collider is gone instead
    // of keeping a dangling pointer.
    DestroyImmediate(box);
    EXPECT_FALSE(buffer[0].collider);
    EXPECT_EQ(buffer[0].transform(), nullptr);
}

TEST_F(PhysicsTest, OverlapBoundsFindsWhatItsBoundsReachOnTheMask)
{
    MakeGround();
    MakeBox("obstacle", glm::vec3(-2.5f, 0.5f, 5.0f), glm::vec3(1.0f), LayerMask::k_Obstacle);
    MakeBox("pad", glm::vec3(2.5f, 0.5f, 5.0f), glm::vec3(1.0f), LayerMask::k_Obstacle, true);
    GameObject* ball = GameObject::Create("ball");
    ball->SetLayer(LayerMask::k_Obstacle);
    ball->transform().SetPosition(glm::vec3(0.0f, 0.5f, 10.0f));
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    std::array<Collider*, 4> found{};
    const uint32_t obstacles = LayerMask::GetMask({"Obstacle"});
    const glm::vec3 road(0.0f, 0.5f, 5.0f);
    const glm::vec3 wide(3.0f, 0.25f, 0.25f);

    // Reaches from x = -3 to 3 at z = 5 and so meets the obstacle and the pad. The ground is left
    // out by the mask, and the ball is too far away at z = 10.
    EXPECT_EQ(Physics::OverlapBounds(road, wide, found, obstacles), 2);
    // The pad is a trigger, so only the obstacle remains.
    EXPECT_EQ(Physics::OverlapBounds(road, wide, found, obstacles, QueryTriggerInteraction::Ignore), 1);
    EXPECT_EQ(NameOf(found[0]), "obstacle");
    // A small box in the corner of the ball's bounds: within its bounds, half a unit away from the ball.
    const glm::vec3 corner(0.9f, 1.4f, 10.9f);
    const glm::vec3 small(0.05f);
    // The corner is 0.9 off the ball's middle on each axis, about 1.56 in all, while the radius is
    // 1. The exact test therefore finds nothing.
    EXPECT_EQ(Physics::OverlapBox(corner, small, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), found, obstacles), 0)
        << "a shape near the box is no overlap";
    // The same box is a hit here, because this query compares bounds and the ball's reach 1 unit
    // along each axis. Callers that need the true shape have to use OverlapBox.
    ASSERT_EQ(Physics::OverlapBounds(corner, small, found, obstacles), 1);
    EXPECT_EQ(NameOf(found[0]), "ball");
    // Two colliders match, but the span has room for one, and the count returned is what was
    // written.
    EXPECT_EQ(Physics::OverlapBounds(road, wide, std::span<Collider*>(found.data(), 1), obstacles), 1)
        << "never more than the buffer holds";
}

TEST_F(PhysicsTest, TemplatesAndTheirCopies)
{
    auto prototype = GameObject::CreateTemplate("crate");
    prototype->AddComponent<BoxCollider>()->SetSize(glm::vec3(2.0f));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down)) << "a template takes no part";

    // The copy joins the world without a further call, and its size of 2 puts its top at y = 1.
    GameObject* copy = Instantiate(*prototype, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down, hit));
    EXPECT_EQ(hit.collider.Get(), copy->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapBoxFindsWhatIsInsideOnTheMask)
{
    MakeGround();
    MakeBox("left", glm::vec3(-2.5f, 0.5f, 5.0f), glm::vec3(1.0f), LayerMask::k_Obstacle);
    MakeBox("right", glm::vec3(2.5f, 0.5f, 5.0f), glm::vec3(1.0f), LayerMask::k_Obstacle);
    std::array<Collider*, 4> found{};
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    const uint32_t obstacles = LayerMask::GetMask({"Obstacle"});

    // Covers x = -3 to -1, which meets the left box. It also cuts into the ground, which the mask
    // keeps out.
    ASSERT_EQ(Physics::OverlapBox(glm::vec3(-2.0f, 0.5f, 5.0f), glm::vec3(1.0f), none, found, obstacles), 1);
    EXPECT_EQ(NameOf(found[0]), "left");
    EXPECT_EQ(Physics::OverlapBox(glm::vec3(0.0f, 0.5f, 5.0f), glm::vec3(3.0f, 0.25f, 0.25f), none, found,
                                  obstacles),
              2);
    // Covers x = -1 to 1, which lies between the two boxes and reaches neither.
    EXPECT_EQ(Physics::OverlapBox(glm::vec3(0.0f, 0.5f, 5.0f), glm::vec3(1.0f), none, found, obstacles), 0);
    // The same box with the default mask finds the ground, since it reaches down to y = -0.5.
    EXPECT_EQ(Physics::OverlapBox(glm::vec3(0.0f, 0.5f, 5.0f), glm::vec3(1.0f), none, found), 1)
        << "the ground";
}

TEST_F(PhysicsTest, EngineResetForgetsTheWorld)
{
    MakeGround();
    Physics::IgnoreLayerCollision(LayerMask::k_Default, LayerMask::k_Obstacle);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down));
    // A reset has to clear the ignored layer pairs along with the colliders, or they would leak
    // into the next test.
    Engine::Reset();
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f, 5.0f, 0.0f), k_Down));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::k_Default, LayerMask::k_Obstacle));
}

// One change to a walkable box or to a box on another layer, and whether the walkable layer's
// revision should move because of it.
struct RevisionCase
{
    const char* name;
    std::function<void(GameObject& walkable, GameObject& other)> change;
    bool changesWalkable;
};

// The walkable layer's revision moves with whatever could change what a query on it meets, and only then.
TEST_F(PhysicsTest, TheRevisionOfALayerMovesWithWhatItsQueriesMeet)
{
    const uint32_t walkable = LayerMask::Bit(LayerMask::k_Walkable);
    // The cases that expect no change matter as much as the others: results kept for a revision
    // would be thrown away needlessly if it moved with other layers, or when a collider is set to
    // where it already is.
    const RevisionCase cases[] = {
        {"a walkable collider moved",
         [](GameObject& w, GameObject&) {
             w.transform().SetPosition({0, 1, 0});
         },
         true},
        {"a walkable collider resized",
         [](GameObject& w, GameObject&) { w.GetComponent<BoxCollider>()->SetSize(glm::vec3(3.0f)); }, true},
        {"a walkable collider disabled",
         [](GameObject& w, GameObject&) { w.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"a walkable object hidden", [](GameObject& w, GameObject&) { w.SetActive(false); }, true},
        {"an object put on the walkable layer",
         [](GameObject&, GameObject& o) { o.SetLayer(LayerMask::k_Walkable); }, true},
        {"a walkable collider made a trigger",
         [](GameObject& w, GameObject&) { w.GetComponent<BoxCollider>()->SetIsTrigger(true); }, true},
        {"a collider on another layer moved",
         [](GameObject&, GameObject& o) {
             o.transform().SetPosition({0, 9, 0});
         },
         false},
        {"a collider on another layer disabled",
         [](GameObject&, GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
        {"a walkable collider placed where it was",
         [](GameObject& w, GameObject&) { w.transform().SetPosition(w.transform().position()); }, false},
    };
    for (const RevisionCase& revisionCase : cases)
    {
        SCOPED_TRACE(revisionCase.name);
        // Each case gets a fresh pair, because the changes disable, hide or move the boxes and
        // would carry over into the next case.
        GameObject* ground = MakeBox("ground", glm::vec3(0.0f), glm::vec3(2.0f), LayerMask::k_Walkable);
        GameObject* other = MakeBox("other", glm::vec3(5.0f), glm::vec3(1.0f), LayerMask::k_Obstacle);
        const uint64_t before = Physics::Revision(walkable);
        // Asking must not advance the revision by itself.
        EXPECT_EQ(Physics::Revision(walkable), before) << "nothing changed";
        revisionCase.change(*ground, *other);
        // Only equal or different is compared. How far the number moves is not part of the rule.
        EXPECT_EQ(Physics::Revision(walkable) != before, revisionCase.changesWalkable);
        DestroyImmediate(ground);
        DestroyImmediate(other);
    }
}

} // namespace
