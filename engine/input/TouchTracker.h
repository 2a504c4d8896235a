#pragma once
// Turns a backend's finger reports (down, move, up) into the touches of each frame with their phases.
// A finger that goes down and up within one frame still shows Began, and Ended in the frame after,
// so a quick tap is never lost.
#include "engine/input/Input.h"

#include <vector>

namespace engine
{

class TouchTracker
{
public:
    void Down(int fingerId, glm::vec2 position);
    void Move(int fingerId, glm::vec2 position);
    void Up(int fingerId, glm::vec2 position);
    // Lifts the finger where it was last seen.
    void Up(int fingerId);
    void Cancel(int fingerId);
    void CancelAll();
    bool IsDown(int fingerId) const;

    // Appends this frame's touches in the order the fingers went down, then moves on to the next frame.
    void Emit(std::vector<Touch>& out);

private:
    struct Finger
    {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f}; // where the last frame saw it
        bool beginPending = true;
        bool lifted = false;
        bool canceled = false;
        bool endReported = false;
    };

    Finger* FindDown(int fingerId);
    const Finger* FindDown(int fingerId) const;

    std::vector<Finger> m_Fingers;
};

} // namespace engine
