#pragma once
// Watches a bot's run for the moment a screenshot asks for: the world bent far to a side, far up or far down,
// or a tutorial action marker waiting with its hint faded in. While it waits for the hint to show, it holds
// the bot's answer to the marker back, so the world stays frozen under the hint until the picture is taken.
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
    };

    // Near the peak, where a bend holds for a while: the curve at its plainest.
    static constexpr float k_BendShare = 0.95f;
    // Real seconds the hint shows before the picture: the hand has grown and moves, two arrows are lit.
    static constexpr float k_HintSeconds = 1.0f;

    // "sideways-bend", "upward-bend", "downward-bend" or "tutorial-hint"; none for another name.
    static std::optional<Kind> Parse(std::string_view name);
    static std::string_view NameOf(Kind kind);
    // The four names, comma separated, for messages.
    static std::string Names();

    explicit ScreenshotMoment(Kind kind) : m_Kind(kind) {}

    Kind kind() const { return m_Kind; }
    // Called after every frame: whether the moment has come, so that the next frame is the one to capture.
    bool Watch();

private:
    bool BendReached() const;
    bool HintShown();
    // Takes back the keys the bot pressed this frame, before they reach the game.
    static void HoldBotBack();

    Kind m_Kind;
    float m_HintShownFor = 0.0f;
};
