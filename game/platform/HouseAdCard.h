#pragma once
// The house ad on screen: the layout "HouseAdCard" of the screens bundle, a full-screen card over the game
// showing a car or a zone, a countdown to the reward and a close button (operation "Close"). It raises
// `opened` when opened, `shown` on its first frame, `countdownEnded` once the countdown (real time) reaches
// zero, and `closed` when the close button or the back key is pressed, or the card is destroyed in any other
// way. While open, its close is the newest entry of the back-action stack.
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
    static constexpr const char* k_Layout = "HouseAdCard";
    static constexpr const char* k_CloseOperation = "Close";
    static constexpr const char* k_Placeholder = "[#]";

    struct Events
    {
        std::function<void()> opened;
        std::function<void()> shown;
        std::function<void()> countdownEnded;
        std::function<void()> closed;
    };

    // Widgets of the layout.
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Image> carBody;
    engine::Ref<engine::Image> carDetails;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> countdownFill;
    engine::Ref<engine::Text> countdownNumber;
    engine::Ref<engine::Text> reward;
    // Texts of the layout; "[#]" stands for the car's or zone's name in upper case.
    std::string carTitle;
    std::string zoneTitle;
    std::string waitingText;
    std::string rewardText;
    // Shown in the countdown ring once the reward is earned.
    std::string rewardMark;

    // Shows the subject on a new card in the persistent scene and starts the countdown; null (logged) when
    // the layout cannot be built, and then no event is raised.
    static HouseAdCard* Open(const HouseAdSubject& subject, float countdownSeconds, Events events);
    // The card on screen, or null.
    static HouseAdCard* current() { return s_Current.Get(); }

    void Close();
    float remainingSeconds() const { return m_Remaining; }
    bool rewardEarned() const { return m_RewardEarned; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const HouseAdSubject& subject, float countdownSeconds, Events events);
    void ShowPicture(const HouseAdSubject& subject);
    void ShowCountdown();
    void LeaveBackStack();
    static void Raise(const std::function<void()>& event);

    Events m_Events;
    bool m_Open = false;
    float m_Duration = 0.0f;
    float m_Remaining = 0.0f;
    bool m_Shown = false;
    bool m_RewardEarned = false;
    bool m_Closed = false;

    static inline engine::Ref<HouseAdCard> s_Current;
};
