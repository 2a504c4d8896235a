/*
 * Moves model parts by writing each one's rest placement plus an offset. Parts are bound first;
 * each frame then runs BeginPose to clear the offsets, Add for each motion and Apply to blend and
 * write the sum. StartFade copies the offsets the last Apply showed, so the next Apply calls blend
 * away from them.
 */
#include "engine/anim/PoseRig.h"

#include <algorithm>

namespace engine
{

int PoseRig::Bind(Transform& root, const std::string& path)
{
    // The entry is added before the search, so a failed one still takes an index and later indices
    // keep matching the order of the Bind calls. Indices hold until Release.
    Part& part = m_Parts.emplace_back();
    Transform* found = path.empty() ? &root : root.Find(path);
    if (found != nullptr)
    {
        part.transform = found;
        part.restPosition = found->localPosition();
        part.restRotation = found->localRotation();
        part.restScale = found->localScale();
    }
    return static_cast<int>(m_Parts.size()) - 1;
}

bool PoseRig::IsBound(int part) const
{
    return part >= 0 && part < static_cast<int>(m_Parts.size()) &&
           m_Parts[static_cast<size_t>(part)].transform;
}

void PoseRig::Release()
{
    for (Part& part : m_Parts)
    {
        if (Transform* transform = part.transform.Get())
        {
            transform->SetLocalPosition(part.restPosition);
            transform->SetLocalRotation(part.restRotation);
            transform->SetLocalScale(part.restScale);
        }
    }
    m_Parts.clear();
    m_FadeDuration = 0.0f;
    m_FadeElapsed = 0.0f;
}

void PoseRig::BeginPose()
{
    for (Part& part : m_Parts)
    {
        part.current = Offset{};
        part.euler = glm::vec3(0.0f);
    }
}

void PoseRig::Add(int index, PoseChannel channel, const glm::vec3& value)
{
    if (index < 0 || index >= static_cast<int>(m_Parts.size()))
    {
        return;
    }
    Part& part = m_Parts[static_cast<size_t>(index)];
    switch (channel)
    {
    case PoseChannel::Position:
        part.current.position += value;
        break;
    case PoseChannel::Rotation:
        // Angles are summed in degrees and become a quaternion in Apply, so the order of the Add
        // calls does not matter.
        part.euler += value;
        break;
    case PoseChannel::Scale:
        part.current.scale += value;
        break;
    }
}

void PoseRig::StartFade(float seconds)
{
    for (Part& part : m_Parts)
    {
        // A fade begun during another one starts from the blended offsets on show, so the part
        // does not jump.
        part.from = part.applied;
    }
    // A duration of 0 makes fading() false, which keeps Apply from dividing by it.
    m_FadeDuration = std::max(seconds, 0.0f);
    m_FadeElapsed = 0.0f;
}

void PoseRig::Apply(float deltaTime)
{
    float weight = 1.0f;
    if (fading())
    {
        m_FadeElapsed += std::max(deltaTime, 0.0f);
        // With a duration of 0.2 and 0.05 elapsed the weight is 0.25.
        weight = std::min(m_FadeElapsed / m_FadeDuration, 1.0f);
    }
    for (Part& part : m_Parts)
    {
        part.current.rotation = glm::quat(glm::radians(part.euler));
        Offset& applied = part.applied;
        applied.position = glm::mix(part.from.position, part.current.position, weight);
        // Rotations blend the short way round, so a finished flip does not spin back.
        applied.rotation = glm::slerp(part.from.rotation, part.current.rotation, weight);
        applied.scale = glm::mix(part.from.scale, part.current.scale, weight);
        if (Transform* transform = part.transform.Get())
        {
            transform->SetLocalPosition(part.restPosition + applied.position);
            transform->SetLocalRotation(part.restRotation * applied.rotation);
            // A rest scale of 2 with an offset of 0.3 gives 2.6.
            transform->SetLocalScale(part.restScale * (glm::vec3(1.0f) + applied.scale));
        }
    }
}

} // namespace engine
