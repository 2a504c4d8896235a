#pragma once
// Watches a bot's session for the moment a screenshot asks for: the world bent far to a side, far up or far
// down, a tutorial action marker waiting with its hint faded in, the car high in a jump or well into a slide,
// or one of the game's screens up and settled (the hub, the pause menu, the continue offer, the results with
// their count-ups done, the missions panel, the run's display with a power-up's icon). While a hint or a
// screen other than the run's display shows, it holds the bot's presses and taps back, so nothing moves on
// until the picture is taken; for the pause menu it presses the back key itself once the car has driven
// past the lesson for a while.
#include <optional>
#include <string>
#include <string_view>

class ScreenshotMoment
{
public:
    enum class Kind
    {
        SidewaysBend,  // the sideways curve strength at least k_BendShare of its largest, either way
        UpwardBend,    // the vertical curve strength at least k_BendShare of the curver's Up
        DownwardBend,  // the same towards the curver's Down
        TutorialHint,  // an action marker waits and its hint has been on screen for k_HintSeconds
        Jump,          // the car at least k_JumpHeight above the floor, on its way up
        Slide,         // the car has slid for k_SlideSeconds: the pose has settled
        Hub,           // the hub ready to play, its loading cover and fades gone, for k_ScreenSeconds
        Pause,         // the pause menu, for k_ScreenSeconds
        ContinueOffer, // the continue offer, for k_ScreenSeconds of its countdown
        Results,       // the results screen with its count-ups done, for k_ScreenSeconds
        Missions,      // the missions panel open, for k_ScreenSeconds
        PowerupIcons,  // the run's display with a running power-up's icon, for k_ScreenSeconds of driving
    };

    // Near the peak, where a bend holds for a while: the curve at its plainest.
    static constexpr float k_BendShare = 0.95f;
    // Real seconds the hint shows before the picture: the hand has grown and moves, two arrows are lit.
    static constexpr float k_HintSeconds = 1.0f;
    // High enough that the car is plainly off the road, early enough that its nose still points up.
    static constexpr float k_JumpHeight = 1.5f;
    static constexpr float k_SlideSeconds = 0.2f;
    // Real seconds a screen shows before the picture: past the fades (half a second) and the buttons' bounce.
    static constexpr float k_ScreenSeconds = 0.75f;
    // Game seconds the car drives past the lesson before the back key pauses the run.
    static constexpr float k_DriveBeforePause = 3.0f;

    // "sideways-bend", "upward-bend", "downward-bend", "tutorial-hint", "jump", "slide", "hub", "pause",
    // "continue-offer", "results", "missions" or "powerup-icons"; none for another name.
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
    bool ScreenShown();
    bool IsScreenUp() const;
    // Presses the back key once the run has gone on past the lesson for k_DriveBeforePause.
    void AskForPause();
    // Takes back the keys and taps the bot asked for this frame, before they reach the game.
    static void HoldBotBack();

    Kind m_Kind;
    float m_HintShownFor = 0.0f;
    float m_SlidingFor = 0.0f;
    float m_LastHeight = 0.0f;
    float m_ScreenShownFor = 0.0f;
    float m_DrivenFor = 0.0f;
};
