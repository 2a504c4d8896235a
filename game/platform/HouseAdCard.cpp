/*
 * Runs one ad card from opening to closing. Open instantiates the layout and calls Show, which
 * fills the widgets, registers a back action and raises the first event; Update then counts down
 * frame by frame. Close and OnDestroy are the two ways out, and m_Closed makes sure that only the
 * first of them reports it. Open, Update and the exits share the static reference to the current
 * card and the flags for open, shown, earned and closed.
 */
#include "game/platform/HouseAdCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenLayout.h"
#include "game/ui/ScreenAssets.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UINavigationController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// A car's picture sits on a pale wash of its own colour.
constexpr float k_CarBackdropWash = 0.75f;

// Works byte by byte; the unsigned char matters because toupper is undefined for negative values.
std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Replaces the first placeholder only: "MEET [#]!" with the name "taxi" gives "MEET TAXI!". A text
// without a placeholder comes back unchanged.
std::string WithName(const std::string& text, const std::string& name)
{
    std::string result = text;
    if (const size_t at = result.find(HouseAdCard::k_Placeholder); at != std::string::npos)
    {
        result.replace(at, std::char_traits<char>::length(HouseAdCard::k_Placeholder), UpperCase(name));
    }
    return result;
}

engine::Sprite Picture(const std::string& path)
{
    return engine::Sprite{engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/" + path)};
}
} // namespace

HouseAdCard* HouseAdCard::Open(const HouseAdSubject& subject, float countdownSeconds, Events events)
{
    engine::GameObject* root = ScreenAssets::Instantiate(k_Layout);
    HouseAdCard* card = root != nullptr ? root->GetComponent<HouseAdCard>() : nullptr;
    if (card == nullptr)
    {
        engine::Log::Error(std::string("HouseAdCard: the layout '") + k_Layout + "' has no HouseAdCard");
        return nullptr;
    }
    engine::DontDestroyOnLoad(*root);
    card->Show(subject, countdownSeconds, std::move(events));
    return card;
}

void HouseAdCard::Awake()
{
    if (auto* layout = GetComponent<engine::ScreenLayout>())
    {
        layout->Bind(k_CloseOperation, [this] { Close(); });
    }
}

void HouseAdCard::Show(const HouseAdSubject& subject, float countdownSeconds, Events events)
{
    m_Events = std::move(events);
    m_Open = true;
    m_Duration = countdownSeconds;
    m_Remaining = countdownSeconds;
    s_Current = this;
    ShowPicture(subject);
    ScreenWidgets::SetText(
        title, WithName(subject.kind == HouseAdSubject::Kind::Car ? carTitle : zoneTitle, subject.name));
    ShowCountdown();
    // The stack's action may outlive the card, so it holds a Ref and does nothing once the card is
    // gone.
    engine::Ref<HouseAdCard> self(this);
    UINavigationController::actionStack.AddAction(
        [self]
        {
            if (HouseAdCard* card = self.Get())
            {
                card->Close();
            }
        });
    // Raised last, when the card is filled in and its back action registered, so a handler may
    // already close it.
    Raise(m_Events.opened);
}

void HouseAdCard::ShowPicture(const HouseAdSubject& subject)
{
    engine::Image* backdrop = picture.Get();
    engine::Image* body = carBody.Get();
    engine::Image* details = carDetails.Get();
    // All three widgets are needed; if one is missing, the picture is left as the layout made it.
    if (backdrop == nullptr || body == nullptr || details == nullptr)
    {
        return;
    }
    const bool isCar = subject.kind == HouseAdSubject::Kind::Car;
    body->gameObject().SetActive(isCar);
    details->gameObject().SetActive(isCar);
    if (isCar)
    {
        // The wash moves each channel three quarters of the way to white: 0.2 becomes 0.2 * 0.25 +
        // 0.75 = 0.8. The body below takes the full colour, and the details keep theirs.
        backdrop->SetColor(glm::mix(subject.color, glm::vec4(1.0f), k_CarBackdropWash));
        body->SetColor(subject.color);
        return;
    }
    backdrop->SetColor(glm::vec4(1.0f));
    backdrop->SetSprite(Picture(subject.picture));
}

void HouseAdCard::ShowCountdown()
{
    // Rounding up shows 5 for 4.2 seconds and still 1 for 0.1, so a running countdown doesn't
    // reach 0 early.
    ScreenWidgets::SetText(countdownNumber, m_RewardEarned
                                                ? rewardMark
                                                : std::to_string(static_cast<int>(std::ceil(m_Remaining))));
    if (engine::Image* fill = countdownFill.Get())
    {
        // The ring fills as time passes: 2 of 5 seconds left gives 0.6. A duration of zero shows a
        // full ring instead of dividing by it.
        fill->SetFillAmount(m_Duration > 0.0f ? 1.0f - m_Remaining / m_Duration : 1.0f);
    }
    ScreenWidgets::SetText(reward, m_RewardEarned ? rewardText : waitingText);
}

void HouseAdCard::Update()
{
    if (!m_Open || m_Closed)
    {
        return;
    }
    // The first frame only reports that the card is shown; the countdown starts to fall on the
    // next one.
    if (!m_Shown)
    {
        m_Shown = true;
        Raise(m_Events.shown);
        return;
    }
    if (m_RewardEarned)
    {
        return;
    }
    m_Remaining = std::max(0.0f, m_Remaining - engine::Time::unscaledDeltaTime());
    if (m_Remaining <= 0.0f)
    {
        // Set before the event, so it is raised once and a handler asking rewardEarned gets true.
        // The ShowCountdown below then switches to the reward texts.
        m_RewardEarned = true;
        Raise(m_Events.countdownEnded);
    }
    ShowCountdown();
}

void HouseAdCard::Close()
{
    if (m_Closed)
    {
        return;
    }
    // Must come before the destruction and the event: a second Close, or the OnDestroy that
    // follows, then finds the card closed and doesn't report it again.
    m_Closed = true;
    engine::Destroy(&gameObject());
    LeaveBackStack();
    Raise(m_Events.closed);
}

void HouseAdCard::OnDestroy()
{
    if (s_Current.Get() == this)
    {
        s_Current = nullptr;
    }
    // Reached when something other than Close destroyed the card; the owner still gets its closed
    // event.
    if (!m_Closed)
    {
        m_Closed = true;
        LeaveBackStack();
        Raise(m_Events.closed);
    }
}

void HouseAdCard::LeaveBackStack()
{
    // A card that was never shown has added no action, so it must not remove someone else's. The
    // removal takes the newest entry, which relies on nothing being added above the card's own.
    if (m_Open)
    {
        UINavigationController::actionStack.RemoveLastAction();
    }
}

void HouseAdCard::Raise(const std::function<void()>& event)
{
    if (event)
    {
        // Runs a copy, so a handler may destroy the card, and the stored function with it, while
        // it is still running.
        const std::function<void()> call = event;
        call();
    }
}
