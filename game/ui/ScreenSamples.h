#pragma once
// The screens of this framework shown with sample contents over the first scene (--open NAME), to look at
// them in a window: "quit-prompt", "notice" (one button), "choice" (two buttons: the rating prompt),
// "unlock", "parental-gate", "input-blocker", "no-internet", "update-prompt" (the immediate update),
// "settings", "test-room", "garage", "dressing-room", "shop", "daily-reward" (the day the record is at) and
// "leaderboard" (the player's best from the record).
#include <optional>
#include <string>
#include <string_view>

class ScreenSamples
{
public:
    enum class Kind
    {
        QuitPrompt,
        Notice,
        Choice,
        Unlock,
        ParentalGate,
        InputBlocker,
        NoInternet,
        UpdatePrompt,
        Settings,
        TestRoom,
        Garage,
        DressingRoom,
        Shop,
        DailyReward,
        Leaderboard,
    };

    static std::optional<Kind> Parse(std::string_view name);
    // The names, for messages: "quit-prompt, notice, ...".
    static std::string Names();
    static void Open(Kind kind);
};
