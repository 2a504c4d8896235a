#pragma once
// The house ad on screen: a full-screen card over the game showing a car or a zone, a countdown to the
// reward and a close button. It raises `opened` when opened, `shown` on its first frame, `countdownEnded`
// once the countdown (real time) reaches zero, and `closed` when the close button is pressed or the card is
// destroyed in any other way. The card's widgets are found by path under its root.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/HouseAdSubject.h"

#include <functional>
#include <string>

class HouseAdCard : public engine::Component
{
public:
    static constexpr int k_SortOrder = 1100;
    static constexpr const char* k_Placeholder = "[#]";

    struct Events
    {
        std::function<void()> opened;
        std::function<void()> shown;
        std::function<void()> countdownEnded;
        std::function<void()> closed;
    };

    // Texts with "[#]" for the car's or zone's name in upper case.
    std::string carTitle = "Drive the [#]!";
    std::string zoneTitle = "Visit the [#] zone!";
    std::string waitingText = "Watch to the end for your reward!";
    std::string rewardText = "REWARD EARNED!";
    // Shown in the countdown ring once the reward is earned.
    std::string rewardMark = "\u2605";

    // Builds a card in the persistent scene, shows the subject and starts the countdown.
    static HouseAdCard& Open(const HouseAdSubject& subject, float countdownSeconds, Events events);
    // The card on screen, or null.
    static HouseAdCard* current() { return s_Current.Get(); }

    void Close();
    float remainingSeconds() const { return m_Remaining; }
    bool rewardEarned() const { return m_RewardEarned; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const HouseAdSubject& subject, float countdownSeconds, Events events);
    void ShowPicture(const HouseAdSubject& subject);
    void ShowCountdown();
    template <class T> T* Widget(const char* path) const;
    static void Raise(const std::function<void()>& event);

    Events m_Events;
    float m_Duration = 0.0f;
    float m_Remaining = 0.0f;
    bool m_Shown = false;
    bool m_RewardEarned = false;
    bool m_Closed = false;

    static inline engine::Ref<HouseAdCard> s_Current;
};
