#pragma once
// One procedural motion of a named part of a model while a state plays: an offset of the part's position,
// rotation or scale over the state's normalized time, given by a simple wave or by keys.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine
{

enum class PoseChannel
{
    Position, // added to the part's rest position, in its parent's space
    Rotation, // Euler angles in degrees, turned after the rest rotation
    Scale,    // added to 1 and multiplied into the rest scale: (-0.2, 0.3, 0) flattens and widens
};

enum class PoseWave
{
    Constant, // 1: a held offset (a squash while sliding)
    Ramp,     // cycles x t + phase: grows along the state (a flip turns 360 degrees with cycles 1)
    Sine,     // sin(2 pi (cycles x t + phase)): side to side (sway)
    Bounce,   // |sin(pi (cycles x t + phase))|: hops that land sharply (a bouncing car)
    Bump,     // (1 - cos(2 pi (cycles x t + phase))) / 2: eases out and back each cycle (a lean, a cheer)
    Keys,     // `keys`, linear between them, held before the first and after the last
};

struct PoseKey
{
    float time = 0.0f; // normalized time of the state
    glm::vec3 value{0.0f};
};

struct PoseTrack
{
    std::string part; // path of child names below the animator's object ("Body/Wheel"); empty: the object
    PoseChannel channel = PoseChannel::Position;
    PoseWave wave = PoseWave::Constant;
    glm::vec3 amplitude{0.0f}; // the offset when the wave is at 1
    float cycles = 1.0f;
    float phase = 0.0f;
    std::vector<PoseKey> keys; // ordered by time
    // When set, the offset is multiplied by (the parameter's value + weightOffset): a lean driven by
    // "TurningDir" (0 left, 2 right) with offset -1 leans one way or the other.
    std::string weightParameter;
    float weightOffset = 0.0f;

    // The offset at the state's normalized time t, in [0, 1] for one pass of the state.
    glm::vec3 Evaluate(float t) const;
};

} // namespace engine
