/*
 * Runs tweens against the transforms of real objects in quarter-second frames and compares the
 * local and world placement afterwards. Each helper returns a tween that a test may chain an ease
 * onto, and the checks follow once Frames() has stepped the engine. A linear ease is set where a
 * halfway value is checked, so that half the time means half the way.
 */
#include "engine/tween/TransformTweens.h"
#include "TweenTestSupport.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::GameObject;
using engine::TransformTweens;
using tween_tests::TweenTest;

namespace
{
// Compares with a small tolerance, since == on glm vectors is exact.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

TEST_F(TweenTest, TransformHelpersMoveScaleAndRotateTheLocalPlacement)
{
    GameObject* object = GameObject::Create("hand");
    engine::Transform& transform = object->transform();
    transform.SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    TransformTweens::MoveLocal(transform, glm::vec3(3.0f, 2.0f, -1.0f), 1.0f).SetEase(Ease::Linear);
    TransformTweens::ScaleLocal(transform, 0.0f, 1.0f).SetEase(Ease::Linear);
    TransformTweens::RotateLocal(transform, glm::vec3(0.0f, 0.0f, 90.0f), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // Half of the one second is over: x runs from 1 to 3 and stands at 2, y has equal ends, z runs
    // from 3 to -1 and stands at 1.
    ExpectNear(transform.localPosition(), glm::vec3(2.0f, 2.0f, 1.0f));
    ExpectNear(transform.localScale(), glm::vec3(0.5f));
    ExpectNear(transform.localEulerAngles(), glm::vec3(0.0f, 0.0f, 45.0f));
    Frames(2);
    ExpectNear(transform.localPosition(), glm::vec3(3.0f, 2.0f, -1.0f));
    ExpectNear(transform.localEulerAngles(), glm::vec3(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(transform.localScale(), glm::vec3(0.0f));
}

TEST_F(TweenTest, MoveLocalYLeavesTheOtherAxesToOthers)
{
    GameObject* object = GameObject::Create("obstacle");
    engine::Transform& transform = object->transform();
    transform.SetLocalPosition(glm::vec3(1.0f, 10.0f, 3.0f));
    TransformTweens::MoveLocalY(transform, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // Keeps the tweened y, 5 by now, and changes x and z. A tween that wrote the whole vector
    // would put 1 and 3 back.
    transform.SetLocalPosition(glm::vec3(7.0f, transform.localPosition().y, 8.0f));
    Frames(2);
    EXPECT_EQ(transform.localPosition(), glm::vec3(7.0f, 0.0f, 8.0f));
}

TEST_F(TweenTest, WorldMoveFollowsTheParent)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    GameObject* child = GameObject::Create("child", &parent->transform());
    TransformTweens::Move(child->transform(), glm::vec3(0.0f, 4.0f, 0.0f), 0.5f);
    Frames(2);
    ExpectNear(child->transform().position(), glm::vec3(0.0f, 4.0f, 0.0f));
    // The parent stands at x = 10, so world x = 0 is local x = 0 - 10 = -10.
    ExpectNear(child->transform().localPosition(), glm::vec3(-10.0f, 4.0f, 0.0f));
}

TEST_F(TweenTest, TransformTweensDieWithTheirObject)
{
    GameObject* object = GameObject::Create("popup");
    engine::Tween tween = TransformTweens::ScaleLocal(object->transform(), 2.0f, 1.0f);
    Frames(1);
    engine::DestroyImmediate(object);
    Frames(1);
    EXPECT_FALSE(tween.isActive());
}
