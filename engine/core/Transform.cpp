/*
 * Keeps an object's placement relative to its parent and works out the world placement on demand.
 * The local setters end in MarkDirty, which flags and stamps this transform and its subtree; the
 * next localToWorldMatrix call rebuilds the matrix, ancestors first, and clears the flags on the
 * way. The world setters convert their value into the parent's space and go through the local
 * ones. Hierarchy calls work on the owning GameObject's lists, and reparenting also tells
 * Lifecycle when the object starts or stops taking part.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <limits>

namespace engine
{

Transform::Transform(const Transform& other)
    : Component(other), m_LocalPosition(other.m_LocalPosition), m_LocalRotation(other.m_LocalRotation),
      m_LocalScale(other.m_LocalScale)
{
}

void Transform::SetLocalPosition(const glm::vec3& position)
{
    m_LocalPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    // Rotate keeps multiplying onto the stored value, so without this rounding errors would pull
    // the quaternion away from unit length.
    m_LocalRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale)
{
    m_LocalScale = scale;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const
{
    return glm::degrees(glm::eulerAngles(m_LocalRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::position() const
{
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const
{
    const Transform* up = parent();
    return up != nullptr ? up->rotation() * m_LocalRotation : m_LocalRotation;
}

glm::vec3 Transform::lossyScale() const
{
    const Transform* up = parent();
    // Scales multiply axis by axis and ignore the rotations between levels, so under a rotated
    // parent with uneven scale this is only an approximation.
    return up != nullptr ? up->lossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetPosition(const glm::vec3& position)
{
    const Transform* up = parent();
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation)
{
    const Transform* up = parent();
    SetLocalRotation(up != nullptr ? glm::inverse(up->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const
{
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::localToWorldMatrix() const
{
    if (m_Dirty)
    {
        // Scale applies first, then rotation, then translation: unrotated, with scale 2 and
        // position x 5, a local point at x 1 lands at x 7.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                          glm::scale(glm::mat4(1.0f), m_LocalScale);
        const Transform* up = parent();
        m_WorldMatrix = up != nullptr ? up->localToWorldMatrix() * local : local;
        m_Dirty = false;
    }
    return m_WorldMatrix;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const
{
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(point, 1.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees)
{
    SetLocalRotation(m_LocalRotation * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp)
{
    const glm::vec3 direction = target - position();
    // A target at our own position gives no direction, and normalizing a zero vector would put NaN
    // into the rotation.
    if (glm::length(direction) < 1e-6f)
    {
        return;
    }
    // Our forward is +Z; quatLookAt looks down -Z.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Transform* Transform::parent() const
{
    GameObject* up = gameObject().parentObject();
    return up != nullptr ? &up->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject& self = gameObject();
    if (newParent == parent())
    {
        return;
    }
    // Children are owned through their parent's list, so a cycle would leave the branch owning
    // itself, cut off from the scene.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this)))
    {
        Log::Error("Can't make '" + self.name() + "' a child of its own descendant");
        return;
    }
    // The matrix, the scene and whether the object takes part are read before detaching, since
    // they can depend on the old parent.
    const glm::mat4 world = localToWorldMatrix();
    Scene* previousScene = self.scene();
    const bool wasTakingPart = self.TakesPart();
    std::unique_ptr<GameObject> owned = self.DetachFromOwner();
    if (!owned)
    {
        Log::Error("Can't reparent '" + self.name() + "': it is the root of a template");
        return;
    }
    GameObject* parentObject = newParent != nullptr ? &newParent->gameObject() : nullptr;
    Scene* scene = previousScene != nullptr ? previousScene : &SceneManager::SceneForNewObjects();
    GameObject::AttachTo(std::move(owned), parentObject, scene);
    if (worldPositionStays)
    {
        // A child at world x 5 under an unrotated, unscaled parent at x 2 gets local x 3. Skew is
        // dropped, so under a rotated parent with uneven scale the world matrix may not be kept
        // exactly.
        const glm::mat4 local =
            newParent != nullptr ? glm::inverse(newParent->localToWorldMatrix()) * world : world;
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(local, m_LocalScale, m_LocalRotation, m_LocalPosition, skew, perspective);
        MarkDirty();
    }
    // Compared only once the new placement is set, so Lifecycle sees the object where it ends up,
    // and hears nothing if taking part did not change.
    const bool takesPart = self.TakesPart();
    if (!wasTakingPart && takesPart)
    {
        Lifecycle::ActivateTree(self);
    }
    else if (wasTakingPart && !takesPart)
    {
        Lifecycle::DeactivateTree(self);
    }
}

int Transform::childCount() const
{
    return static_cast<int>(gameObject().children().size());
}

Transform* Transform::GetChild(int index) const
{
    const auto& children = gameObject().children();
    if (index < 0 || index >= static_cast<int>(children.size()))
    {
        return nullptr;
    }
    return &children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view name) const
{
    GameObject* found = gameObject().Find(name);
    return found != nullptr ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const
{
    auto* siblings = gameObject().SiblingList();
    if (siblings == nullptr)
    {
        return 0;
    }
    for (size_t i = 0; i < siblings->size(); ++i)
    {
        if ((*siblings)[i].get() == &gameObject())
        {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    auto* siblings = gameObject().SiblingList();
    if (siblings == nullptr)
    {
        return;
    }
    const int current = GetSiblingIndex();
    // The index is the final place, counted after removal: in A B C D, moving A to 2 leaves B C D
    // and then gives B C A D. Clamping to size - 1 keeps the insert within the shortened list,
    // whose end is a valid spot.
    const int target = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    std::unique_ptr<GameObject> self = std::move((*siblings)[static_cast<size_t>(current)]);
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + target, std::move(self));
    Lifecycle::NoteChange(gameObject());
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* up = this; up != nullptr; up = up->parent())
    {
        if (up == &ancestor)
        {
            return true;
        }
    }
    return false;
}

void Transform::MarkDirty()
{
    // Stopping here relies on everything below a dirty transform being dirty already.
    // localToWorldMatrix upholds that by cleaning the ancestors before it clears its own flag;
    // clearing a child alone would make later parent moves miss it.
    if (m_Dirty)
    {
        return;
    }
    m_Dirty = true;
    // A transform still dirty was stamped when it became so and has not been read since.
    m_MovedAt = ++s_Moves;
    for (const auto& child : gameObject().children())
    {
        child->transform().MarkDirty();
    }
}

} // namespace engine
