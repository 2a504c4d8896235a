#pragma once
// A visit to a screen the hub opens as a scene of its own: the bot taps the hub's control for it, waits for
// the scene, does what it came for (nothing but a look, unless a kind of visit says otherwise), and closes it
// with the screen's close control or, on every other visit, with the back key, as a player does; a screen
// that closed itself (a claimed reward) needs neither. A screen that does not open or close in time is given
// up on, so the bot always gets back to the hub.
#include "game/autoplay/AutoplayMenuVisit.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class Text;
} // namespace engine

class AutoplayScreenVisit : public AutoplayMenuVisit
{
public:
    // Steps a screen may take to open or to close before the bot stops waiting for it.
    static constexpr int k_PatienceSteps = 20;

    struct Screen
    {
        std::string name;          // for the log: "settings"
        std::string scene;         // "Settings"
        std::string openOperation; // the hub's control: "OpenSettings"; none for a screen that opens itself
        std::vector<std::string> closeOperations; // the screen's own, the first one shown is tapped: "Close"
    };

    explicit AutoplayScreenVisit(Screen screen) : m_Screen(std::move(screen)) {}

    const std::string& name() const override { return m_Screen.name; }
    bool Offered(const AutoplaySession& bot) const override;
    bool IsOpen() const override;
    void Begin(bool open) override;
    bool Step(AutoplaySession& bot) override;

    // The shown, pressable button of the loaded scene that carries the operation; null when there is none.
    static const engine::Button* Control(std::string_view scene, std::string_view operation);
    // The text at a path of the loaded scene's screen; null when there is none.
    static const engine::Text* TextAt(std::string_view scene, std::string_view path);

protected:
    // What the visit came for, one step at a time, while the screen is open; true once it is done.
    virtual bool Act(AutoplaySession& bot);
    const Screen& screen() const { return m_Screen; }

private:
    enum class Phase
    {
        Opening,
        WaitingToOpen,
        Acting,
        Closing,
        WaitingToClose,
    };

    bool Close(AutoplaySession& bot);

    Screen m_Screen;
    Phase m_Phase = Phase::Opening;
    int m_Waited = 0;
    int m_Visits = 0; // odd visits close with the back key
};
