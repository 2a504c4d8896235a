#include "game/platform/HouseAdCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/platform/HouseAdCardBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// A car's picture sits on a pale wash of its own colour.
constexpr float k_CarBackdropWash = 0.75f;

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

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

HouseAdCard& HouseAdCard::Open(const HouseAdSubject& subject, float countdownSeconds, Events events)
{
    engine::GameObject& root = HouseAdCardBuilder::Build();
    engine::DontDestroyOnLoad(root);
    HouseAdCard& card = *root.AddComponent<HouseAdCard>();
    card.Show(subject, countdownSeconds, std::move(events));
    return card;
}

template <class T> T* HouseAdCard::Widget(const char* path) const
{
    engine::GameObject* object = gameObject().Find(path);
    T* widget = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (widget == nullptr)
    {
        engine::Log::Error(std::string("HouseAdCard: no widget at '") + path + "'");
    }
    return widget;
}

void HouseAdCard::Show(const HouseAdSubject& subject, float countdownSeconds, Events events)
{
    m_Events = std::move(events);
    m_Duration = countdownSeconds;
    m_Remaining = countdownSeconds;
    s_Current = this;
    ShowPicture(subject);
    if (auto* title = Widget<engine::Text>("Card/Title"))
    {
        title->SetText(
            WithName(subject.kind == HouseAdSubject::Kind::Car ? carTitle : zoneTitle, subject.name));
    }
    if (auto* close = Widget<engine::Button>("CloseButton"))
    {
        close->onClick().AddListener([this] { Close(); });
    }
    ShowCountdown();
    Raise(m_Events.opened);
}

void HouseAdCard::ShowPicture(const HouseAdSubject& subject)
{
    auto* backdrop = Widget<engine::Image>("Card/Picture");
    auto* body = Widget<engine::Image>("Card/Picture/CarBody");
    auto* details = Widget<engine::Image>("Card/Picture/CarDetails");
    if (backdrop == nullptr || body == nullptr || details == nullptr)
    {
        return;
    }
    const bool isCar = subject.kind == HouseAdSubject::Kind::Car;
    body->gameObject().SetActive(isCar);
    details->gameObject().SetActive(isCar);
    if (isCar)
    {
        backdrop->SetColor(glm::mix(subject.color, glm::vec4(1.0f), k_CarBackdropWash));
        body->SetColor(subject.color);
        return;
    }
    backdrop->SetColor(glm::vec4(1.0f));
    backdrop->SetSprite(Picture(subject.picture));
}

void HouseAdCard::ShowCountdown()
{
    if (auto* number = Widget<engine::Text>("Card/Countdown/Number"))
    {
        number->SetText(m_RewardEarned ? rewardMark
                                       : std::to_string(static_cast<int>(std::ceil(m_Remaining))));
    }
    if (auto* fill = Widget<engine::Image>("Card/Countdown/Fill"))
    {
        fill->SetFillAmount(m_Duration > 0.0f ? 1.0f - m_Remaining / m_Duration : 1.0f);
    }
    if (auto* reward = Widget<engine::Text>("Card/Reward"))
    {
        reward->SetText(m_RewardEarned ? rewardText : waitingText);
    }
}

void HouseAdCard::Update()
{
    if (m_Closed)
    {
        return;
    }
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
    m_Closed = true;
    engine::Destroy(&gameObject());
    Raise(m_Events.closed);
}

void HouseAdCard::OnDestroy()
{
    if (s_Current.Get() == this)
    {
        s_Current = nullptr;
    }
    if (!m_Closed)
    {
        m_Closed = true;
        Raise(m_Events.closed);
    }
}

void HouseAdCard::Raise(const std::function<void()>& event)
{
    if (event)
    {
        const std::function<void()> call = event;
        call();
    }
}
