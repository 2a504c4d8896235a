#include "engine/physics/Collider.h"

namespace engine
{

Collider::Collider(const Collider& other)
    : Component(other), m_IsTrigger(other.m_IsTrigger), m_ShapeRevision(other.m_ShapeRevision)
{
}

Collider::~Collider() = default;

} // namespace engine
