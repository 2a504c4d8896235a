#pragma once
// The in-house swipe detector: measures a whole swipe of the first finger in centimetres when the finger
// lifts (or, if asked, as soon as it is long enough), sorts it into four or eight directions and announces
// it to every handler of the process-wide OnSwipeDetected. Its state is class-wide and one detection
// serves every listener; the detector created last decides the settings.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace FerroSDK
{

enum class Swipe
{
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8,
};

// The diagonals are not normalised.
class CardinalDirection
{
public:
    static constexpr glm::vec2 Up{0.0f, 1.0f};
    static constexpr glm::vec2 Down{0.0f, -1.0f};
    static constexpr glm::vec2 Right{1.0f, 0.0f};
    static constexpr glm::vec2 Left{-1.0f, 0.0f};
    static constexpr glm::vec2 UpRight{1.0f, 1.0f};
    static constexpr glm::vec2 UpLeft{-1.0f, 1.0f};
    static constexpr glm::vec2 DownRight{1.0f, -1.0f};
    static constexpr glm::vec2 DownLeft{-1.0f, -1.0f};
};

// Handlers of detected swipes, called with the direction and the swipe's velocity. Adding a handler
// switches the detection on for good; handlers added or removed while it raises take effect next time.
class SwipeDetectedEvent
{
public:
    using Handler = std::function<void(Swipe, glm::vec2)>;
    using HandlerId = int;

    HandlerId Add(Handler handler);
    // False when no handler has that id.
    bool Remove(HandlerId id);
    int handlerCount() const { return static_cast<int>(m_Handlers.size()); }

private:
    friend class SwipeManager;
    void Invoke(Swipe swipe, glm::vec2 velocity) const;
    void Clear();

    std::vector<std::pair<HandlerId, Handler>> m_Handlers;
    HandlerId m_LastId = 0;
};

class SwipeManager : public engine::Component
{
public:
    static constexpr float eightDirAngle = 0.906f;
    static constexpr float fourDirAngle = 0.5f;
    static constexpr float defaultDPI = 72.0f;
    static constexpr float dpcmFactor = 2.54f;
    static constexpr float k_DefaultMinSwipeLength = 0.5f;

    // Settings of a new detector; the latest detector's are the ones every detector uses.
    float minSwipeLength = k_DefaultMinSwipeLength; // centimetres
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;

    // Class-wide state.
    static inline glm::vec2 swipeVelocity{0.0f};
    static inline float dpcm = defaultDPI / dpcmFactor;
    static inline float swipeStartTime = 0.0f;
    static inline float swipeEndTime = 0.0f;
    static inline bool autoDetectSwipes = false;
    static inline bool swipeEnded = false;
    static inline Swipe swipeDirection = Swipe::None;
    static inline glm::vec2 firstPressPos{0.0f};
    static inline glm::vec2 secondPressPos{0.0f};
    static inline SwipeDetectedEvent OnSwipeDetected;

    // Each direction with its vector, in the order that settles ties.
    static const std::vector<std::pair<Swipe, glm::vec2>>& cardinalDirections();
    // The detector created last, or null once it is gone.
    static SwipeManager* instance() { return s_Instance.Get(); }

    // Reads the first touch as a frame does and detects when the touch calls for it.
    static void DetectSwipe();
    // The direction of a swipe vector; None for a zero vector or when no direction is close enough.
    static Swipe GetSwipeDirection(glm::vec2 swipe);

    // Whether the last evaluated direction is not None.
    static bool IsSwiping();
    // Each evaluates the current touch once, then compares the direction.
    static bool IsSwipingRight();
    static bool IsSwipingLeft();
    static bool IsSwipingUp();
    static bool IsSwipingDown();
    static bool IsSwipingDownLeft();
    static bool IsSwipingDownRight();
    static bool IsSwipingUpLeft();
    static bool IsSwipingUpRight();

    // Forgets the class-wide state and every handler, as at the start of the process (tests).
    static void ResetClassState();

protected:
    // Makes this the detector whose settings count and measures the screen.
    void Awake() override;
    void Update() override;

private:
    struct Settings
    {
        float minSwipeLength;
        bool triggerSwipeAtMinLength;
        bool useEightDirections;
    };
    // The latest detector's settings, or a new detector's when there is none.
    static Settings CurrentSettings();
    static void Detect();
    static bool IsSwipingTo(Swipe swipe);

    static inline engine::Ref<SwipeManager> s_Instance;
};

} // namespace FerroSDK
