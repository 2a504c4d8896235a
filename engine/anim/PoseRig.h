#pragma once
// The parts of a model an animator moves. Each part is found once by its path below the animator's
// object and keeps the local placement it had then (its rest pose). Every frame the animator adds the
// offsets its state asks for and the rig writes rest + offsets, so a part the state leaves alone goes back
// to rest. After a transition the rig fades from the offsets it showed last to the new ones.
#include "engine/anim/PoseTrack.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine
{

class PoseRig
{
public:
    // Finds the part and answers its index; a missing part keeps an index but is never written.
    int Bind(Transform& root, const std::string& path);
    bool IsBound(int part) const;
    // Puts every part back at rest and forgets them.
    void Release();

    void BeginPose();
    void Add(int part, PoseChannel channel, const glm::vec3& value);
    // Fades from what was applied last over the given seconds (0: no fade).
    void StartFade(float seconds);
    bool fading() const { return m_FadeElapsed < m_FadeDuration; }
    // Writes every bound part; `deltaTime` advances the fade.
    void Apply(float deltaTime);

private:
    struct Offset
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{0.0f};
    };
    struct Part
    {
        Ref<Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        glm::vec3 euler{0.0f}; // this frame's rotation offset, summed before it turns into a rotation
        Offset current;
        Offset applied;
        Offset from;
    };

    std::vector<Part> m_Parts;
    float m_FadeDuration = 0.0f;
    float m_FadeElapsed = 0.0f;
};

} // namespace engine
