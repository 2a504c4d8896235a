#pragma once
// Watches a bot's run for the moment a screenshot asks for: the world bent far to a side, far up or far down,
// a tutorial action marker waiting with its hint faded in, or the car high in a jump or well into a slide.
// While it waits for the hint to show, it holds the bot's answer to the marker back, so the world stays
// frozen under the hint until the picture is taken.
#include <optional>
#include <string>
#include <string_view>

class ScreenshotMoment
{
public:
    enum class Kind
    {
        SidewaysBend, // the sideways curve strength at least k_BendShare of its largest, either way
        UpwardBend,   // the vertical curve strength at least k_BendShare of the curver's Up
        DownwardBend, // the same towards the curver's Down
        TutorialHint, // an action marker waits and its hint has been on screen for k_HintSeconds
        Jump,         // the car at least k_JumpHeight above the floor, on its way up
        Slide,        // the car has slid for k_SlideSeconds: the pose has settled
    };

    // Near the peak, where a bend holds for a while: the curve at its plainest.
    static constexpr float k_BendShare = 0.95f;
    // Real seconds the hint shows before the picture: the hand has grown and moves, two arrows are lit.
    static constexpr float k_HintSeconds = 1.0f;
    // High enough that the car is plainly off the road, early enough that its nose still points up.
    static constexpr float k_JumpHeight = 1.5f;
    static constexpr float k_SlideSeconds = 0.2f;

    // "sideways-bend", "upward-bend", "downward-bend", "tutorial-hint", "jump" or "slide"; none for another
    // name.
    static std::optional<Kind> Parse(std::string_view name);
    static std::string_view NameOf(Kind kind);
    // The names, comma separated, for messages.
    static std::string Names();

    explicit ScreenshotMoment(Kind kind) : m_Kind(kind) {}

    Kind kind() const { return m_Kind; }
    // Called after every frame: whether the moment has come, so that the next frame is the one to capture.
    bool Watch();

private:
    bool BendReached() const;
    bool HintShown();
    bool CarMoveShown();
    // Takes back the keys the bot pressed this frame, before they reach the game.
    static void HoldBotBack();

    Kind m_Kind;
    float m_HintShownFor = 0.0f;
    float m_SlidingFor = 0.0f;
    float m_LastHeight = 0.0f;
};
