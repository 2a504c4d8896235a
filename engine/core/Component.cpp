/*
 * Supplies the default phase methods of a component and passes its other requests on to its
 * GameObject, Lifecycle or the RoutineScheduler. The transform and name calls need an owning
 * object, while SetEnabled and isActiveAndEnabled also work before there is one. Enabling leads to
 * lifecycle calls only while the owner takes part in the frame.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine
{

// The copy belongs to no object yet and has not been through any lifecycle call.
Component::Component(const Component& other)
    : Object(other), m_Enabled(other.m_Enabled), m_IdlePhases(other.m_IdlePhases)
{
}

void Component::Update()
{
    // An override that calls this base version sets the bit as well, and the loop then leaves the
    // component out of the phase.
    m_IdlePhases |= Lifecycle::k_Update;
}

void Component::LateUpdate()
{
    m_IdlePhases |= Lifecycle::k_LateUpdate;
}

void Component::FixedUpdate()
{
    m_IdlePhases |= Lifecycle::k_FixedUpdate;
}

Transform& Component::transform() const
{
    return m_GameObject->transform();
}

const std::string& Component::name() const
{
    return m_GameObject->name();
}

bool Component::isActiveAndEnabled() const
{
    return m_Enabled && m_GameObject != nullptr && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
    {
        return;
    }
    // Stored before the lifecycle call, so code reached from there already sees the new state.
    m_Enabled = enabled;
    if (m_GameObject == nullptr || !m_GameObject->TakesPart())
    {
        return;
    }
    if (enabled)
    {
        Lifecycle::Activate(*this);
    }
    else
    {
        Lifecycle::Deactivate(*this, false);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle)
{
    RoutineScheduler::Stop(handle);
}

void Component::StopAllCoroutines()
{
    RoutineScheduler::StopAll(*this);
}

} // namespace engine
