/*
 * Checks how Transform converts between local and world placement along a chain of parents, and
 * how reparenting, sibling order and look-up by path behave. Most tests start from the fixture's
 * parent and child, where the parent moves, turns and scales, so leaving out one of these shows in
 * the numbers. The expected values use +Z as forward and +Y as up, and a quarter turn about Y
 * takes forward to +X. Vectors are compared with a small tolerance because rotations leave
 * rounding errors.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace engine;

namespace
{

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

glm::quat AboutY(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class TransformTest : public testing_support::EngineTest
{
protected:
    // A parent at (1, 2, 3), turned a quarter about Y, twice the size, with a child at local (1, 0, 0).
    void SetUp() override
    {
        EngineTest::SetUp();
        parent = GameObject::Create("parent");
        parent->transform().SetLocalPosition({1, 2, 3});
        parent->transform().SetLocalRotation(AboutY(90));
        parent->transform().SetLocalScale({2, 2, 2});
        child = GameObject::Create("child", &parent->transform());
        child->transform().SetLocalPosition({1, 0, 0});
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTest, WorldPlacementCombinesTheParentChain)
{
    // A quarter turn about Y takes +X to -Z; the parent's scale doubles the offset.
    ExpectNear(child->transform().position(), {1, 2, 1}, "position");
    // The child has no scale of its own, so its world scale is the parent's.
    ExpectNear(child->transform().lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(child->transform().forward(), {1, 0, 0}, "forward");
    ExpectNear(child->transform().TransformPoint({0, 0, 0}), {1, 2, 1}, "TransformPoint");
    ExpectNear(child->transform().InverseTransformPoint({1, 2, 1}), {0, 0, 0}, "InverseTransformPoint");
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentWritesTheMatchingLocalOnes)
{
    // The target lies (0, 0, -4) from the parent. Undoing the quarter turn gives (4, 0, 0), and
    // halving it for the scale gives the local (2, 0, 0).
    child->transform().SetPosition({1, 2, -1});
    ExpectNear(child->transform().localPosition(), {2, 0, 0}, "local position");
    ExpectNear(child->transform().position(), {1, 2, -1}, "position");

    // The parent already supplies 90 of the 180 degrees, so 90 remain for the local rotation.
    child->transform().SetRotation(AboutY(180));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(child->transform().localRotation(), AboutY(90))), 1.0f, 1e-5f);
    ExpectNear(child->transform().forward(), {0, 0, -1}, "forward");
}

TEST_F(TransformTest, CachedWorldMatrixFollowsEveryAncestorChange)
{
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    // Reading the position before anything moves gives a cached matrix the chance to go stale. The
    // grandchild has no offset, so it sits where the child is.
    ExpectNear(grandchild->transform().position(), {1, 2, 1}, "before");
    parent->transform().SetLocalPosition({0, 0, 0});
    // With the parent at the origin, the child's (1, 0, 0) is doubled and turned to (0, 0, -2).
    ExpectNear(grandchild->transform().position(), {0, 0, -2}, "after the grandparent moved");
    // Raises the child's local y to 1, which the parent's scale doubles to 2 in the world.
    child->transform().Translate({0, 1, 0});
    ExpectNear(grandchild->transform().position(), {0, 2, -2}, "after the parent moved");
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked)
{
    struct Case
    {
        bool worldPositionStays;
        glm::vec3 expectedPosition;
        glm::vec3 expectedScale;
    };
    // "moved" sits at local (0.5, 0, 0) under the child, which puts it at world (1, 2, 0).
    for (const Case& test : {Case{true, {1, 2, 0}, {2, 2, 2}}, Case{false, {1.5f, 0, 0}, {1, 1, 1}}})
    {
        GameObject* other = GameObject::Create("other");
        other->transform().SetLocalPosition({1, 0, 0});
        GameObject* moved = GameObject::Create("moved", &child->transform());
        moved->transform().SetLocalPosition({0.5f, 0, 0});
        ExpectNear(moved->transform().position(), {1, 2, 0}, "before the move");

        // When the world placement stays, the local values are rewritten to keep (1, 2, 0) and
        // scale 2. Otherwise the local (0.5, 0, 0) is kept and added to the new parent's (1, 0,
        // 0), giving 1.5 and scale 1.
        moved->transform().SetParent(&other->transform(), test.worldPositionStays);
        ExpectNear(moved->transform().position(), test.expectedPosition, "position after the move");
        ExpectNear(moved->transform().lossyScale(), test.expectedScale, "scale after the move");
        EXPECT_EQ(moved->transform().parent(), &other->transform());
        EXPECT_EQ(other->transform().childCount(), 1);
    }
}

TEST_F(TransformTest, ReparentingToTheRootAndBack)
{
    // Without a second argument the world placement is kept, so the local values take over the old
    // world ones.
    child->transform().SetParent(nullptr);
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_EQ(child->parentObject(), nullptr);
    EXPECT_EQ(child->scene(), parent->scene());
    EXPECT_EQ(parent->transform().childCount(), 0);
    ExpectNear(child->transform().position(), {1, 2, 1}, "world kept at the root");
    // Under the parent again, (1, 2, 1) is doubled to (2, 4, 2), turned to (2, 4, -2) and moved by
    // (1, 2, 3), which gives (3, 6, 1).
    child->transform().SetParent(&parent->transform(), false);
    // The local placement is now the old world one: (1, 2, 1), a quarter turn, scale 2.
    ExpectNear(child->transform().position(), {3, 6, 1}, "local kept under the parent");
}

TEST_F(TransformTest, ParentingUnderItsOwnDescendantIsRefused)
{
    LogCapture log;
    // Accepting this would close a loop in which each is the other's ancestor, and a walk up the
    // parents would never reach a root.
    parent->transform().SetParent(&child->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'parent'"));
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST_F(TransformTest, SiblingOrderAndLookUp)
{
    GameObject* second = GameObject::Create("second", &parent->transform());
    GameObject* third = GameObject::Create("third", &second->transform());
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1);
    // Moving "second" to the front pushes "child" from index 0 to 1.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &second->transform());
    EXPECT_EQ(child->transform().GetSiblingIndex(), 1);
    // An index past the last child answers null.
    EXPECT_EQ(parent->transform().GetChild(5), nullptr);
    EXPECT_EQ(parent->transform().Find("second/third"), &third->transform());
    // A bare name is also found below the direct children: "third" is a grandchild here.
    EXPECT_EQ(parent->transform().Find("third"), &third->transform());
    // In a path each part must be found under the one before it, and "child" has no children.
    EXPECT_EQ(parent->transform().Find("child/third"), nullptr);
    // Any depth counts, not just a direct parent.
    EXPECT_TRUE(third->transform().IsChildOf(parent->transform()));
    EXPECT_FALSE(parent->transform().IsChildOf(third->transform()));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget)
{
    GameObject* camera = GameObject::Create("camera");
    camera->transform().SetPosition({0, 0, -5});
    // The target is 5 units along +X from the camera, so forward must become +X while up stays +Y.
    camera->transform().LookAt({5, 0, -5});
    ExpectNear(camera->transform().forward(), {1, 0, 0}, "forward");
    ExpectNear(camera->transform().up(), {0, 1, 0}, "up");
}

TEST_F(TransformTest, EulerAnglesAboutOneAxisRoundTrip)
{
    struct Case
    {
        glm::vec3 degrees;
        glm::vec3 forward;
    };
    // Negative angles must come back negative, not as 270. A turn about Z leaves forward
    // unchanged.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{-90, 0, 0}, {0, 1, 0}},
        {{0, 0, 45}, {0, 0, 1}},
    };
    GameObject* object = GameObject::Create("object");
    for (const Case& test : cases)
    {
        object->transform().SetLocalEulerAngles(test.degrees);
        ExpectNear(object->transform().localEulerAngles(), test.degrees, "round trip");
        ExpectNear(object->transform().forward(), test.forward, "forward");
    }
    // Clears the 45 degree roll left by the last case, so the two turns start from no rotation.
    object->transform().SetLocalEulerAngles({0, 0, 0});
    object->transform().Rotate({0, 45, 0});
    object->transform().Rotate({0, 45, 0});
    ExpectNear(object->transform().forward(), {1, 0, 0}, "two turns of 45 degrees");
}

TEST_F(TransformTest, KeepingAChildAcrossLoadsKeepsItsRoot)
{
    LogCapture log;
    // The child can't leave its parent's scene alone, so the whole tree moves from the root and
    // the warning names that root.
    DontDestroyOnLoad(*child);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeping 'parent'"));
    EXPECT_EQ(parent->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    ExpectNear(child->transform().position(), {1, 2, 1}, "placement unchanged");
}

} // namespace
