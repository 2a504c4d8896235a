#pragma once
// Follows a secret sequence of swipes: each swipe that matches the next step advances it, a wrong swipe or
// more than MAX_TIME_BETWEEN_GESTURES seconds since the previous swipe starts it over (a wrong swipe is not
// tried as a first step again). Shared by the test room's detector and the hidden swipe rewards, which
// listen to the swipe detector's event through it.
#include "game/vehicle/SwipeManager.h"

#include <functional>
#include <optional>
#include <vector>

namespace FerroSDK
{

class SwipeSequence
{
public:
    static constexpr float MAX_TIME_BETWEEN_GESTURES = 3.0f;

    SwipeSequence() = default;
    // A copy follows the same code but does not listen until asked.
    SwipeSequence(const SwipeSequence& other)
        : secretCode(other.secretCode), stepsDone(other.stepsDone), timer(other.timer)
    {
    }
    SwipeSequence& operator=(const SwipeSequence&) = delete;
    ~SwipeSequence() { StopListening(); }

    std::vector<Swipe> secretCode;
    int stepsDone = 0;
    float timer = 0.0f; // game time of the previous swipe

    // Takes one detected swipe at game time `now`; true when it completes the sequence, which then starts
    // over.
    bool Advance(Swipe swipe, float now);
    // Follows the detector's swipes (in game time) and calls `onEntered` at each completed sequence; an empty
    // code listens to nothing.
    void Listen(std::function<void()> onEntered);
    void StopListening();

private:
    std::optional<SwipeDetectedEvent::HandlerId> m_Listening;
};

} // namespace FerroSDK
