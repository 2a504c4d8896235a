#include "app/ScreenshotMoment.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/placeholders/TutorialState.h"
#include "game/track/run/TrackManager.h"
#include "game/track/run/WorldCurver.h"
#include "game/ui/TutorialUI.h"
#include "game/vehicle/CharacterInputController.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
using Kind = ScreenshotMoment::Kind;

constexpr std::array<std::pair<Kind, std::string_view>, 6> k_Names = {{
    {Kind::SidewaysBend, "sideways-bend"},
    {Kind::UpwardBend, "upward-bend"},
    {Kind::DownwardBend, "downward-bend"},
    {Kind::TutorialHint, "tutorial-hint"},
    {Kind::Jump, "jump"},
    {Kind::Slide, "slide"},
}};

bool IsHintOnScreen(const TriggerableTutorialController& marker)
{
    const TutorialUI* hint = marker.tutorialUI.Get();
    const engine::Transform* container = hint != nullptr ? hint->transform().parent() : nullptr;
    return container != nullptr && container->gameObject().activeInHierarchy();
}
} // namespace

std::optional<ScreenshotMoment::Kind> ScreenshotMoment::Parse(std::string_view name)
{
    for (const auto& [kind, text] : k_Names)
    {
        if (text == name)
        {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view ScreenshotMoment::NameOf(Kind kind)
{
    for (const auto& [candidate, text] : k_Names)
    {
        if (candidate == kind)
        {
            return text;
        }
    }
    return "?";
}

std::string ScreenshotMoment::Names()
{
    std::string names;
    for (const auto& entry : k_Names)
    {
        names += (names.empty() ? "" : ", ") + std::string(entry.second);
    }
    return names;
}

bool ScreenshotMoment::Watch()
{
    if (m_Kind == Kind::TutorialHint)
    {
        return HintShown();
    }
    return m_Kind == Kind::Jump || m_Kind == Kind::Slide ? CarMoveShown() : BendReached();
}

bool ScreenshotMoment::CarMoveShown()
{
    const TrackManager* track = TrackManager::instance();
    const CharacterInputController* car = track != nullptr ? track->characterController.Get() : nullptr;
    if (car == nullptr)
    {
        return false;
    }
    if (m_Kind == Kind::Slide)
    {
        m_SlidingFor = car->isSliding() ? m_SlidingFor + engine::Time::deltaTime() : 0.0f;
        return m_SlidingFor >= k_SlideSeconds;
    }
    const float height = car->transform().position().y - CharacterInputController::k_StartingPosition.y;
    const bool rising = height > m_LastHeight;
    m_LastHeight = height;
    return rising && height >= k_JumpHeight;
}

bool ScreenshotMoment::BendReached() const
{
    const TrackManager* track = TrackManager::instance();
    const WorldCurver* curver = track != nullptr ? track->worldCurver.Get() : nullptr;
    if (curver == nullptr)
    {
        return false;
    }
    switch (m_Kind)
    {
    case Kind::SidewaysBend:
        return std::abs(curver->curveStrengthX) >= k_BendShare * WorldCurver::MAX_STRENGTH_X;
    case Kind::UpwardBend:
        return curver->curveStrengthY >= k_BendShare * WorldCurver::MAX_STRENGTH_Y;
    case Kind::DownwardBend:
        return curver->curveStrengthY <= -k_BendShare * WorldCurver::MAX_STRENGTH_Y;
    case Kind::TutorialHint:
    case Kind::Jump:
    case Kind::Slide:
        return false;
    }
    return false;
}

bool ScreenshotMoment::HintShown()
{
    bool shown = false;
    if (TutorialState::Instance()->isTutorialActionActive)
    {
        for (const TriggerableTutorialController* marker :
             engine::SceneManager::FindObjectsOfType<TriggerableTutorialController>())
        {
            shown = shown || IsHintOnScreen(*marker);
        }
    }
    if (!shown)
    {
        m_HintShownFor = 0.0f;
        return false;
    }
    HoldBotBack();
    // The hint fades in and animates in real time, which goes on while the world stands still.
    m_HintShownFor += engine::Time::unscaledDeltaTime();
    return m_HintShownFor >= k_HintSeconds;
}

void ScreenshotMoment::HoldBotBack()
{
    for (const AutoplaySession* session : engine::SceneManager::FindObjectsOfType<AutoplaySession>())
    {
        if (session->keys)
        {
            session->keys->pending().clear();
        }
    }
}
