/*
 * Moves a white panel between clear and opaque with two animations: a fade-in whose completion
 * runs the caller's callback, and a fade-out sequence that waits, clears the panel and hides the
 * overlay. The active flag goes up when a cover begins and comes down at the end of the fade-out,
 * so it stays up through the delay and the clearing too.
 */
#include "game/ui/TransitionScreen.h"

#include "game/ui/GraphicFade.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace
{
constexpr glm::vec4 k_ClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
}

void TransitionScreen::OnSingletonAwake()
{
    engine::Image* panel = whitePanel.Get();
    if (panel == nullptr)
    {
        panel = &BuildOverlay();
    }
    // BuildOverlay has already set the overlay to its canvas object, so this applies to a scene
    // that gives only the panel.
    if (!overlay)
    {
        overlay = &panel->gameObject();
    }
    panel->SetColor(k_ClearWhite);
    isTransitionScreenActive = false;
    overlay->SetActive(false);
}

engine::Image& TransitionScreen::BuildOverlay()
{
    engine::RectTransform* root = engine::RectTransform::Create("TransitionOverlay", &transform());
    root->gameObject().AddComponent<engine::Canvas>()->SetSortOrder(k_SortOrder);
    engine::RectTransform* panelRect = engine::RectTransform::Create("WhitePanel", &root->transform());
    panelRect->Stretch();
    // The panel catches the pointer, so nothing behind it is pressed during a change.
    auto* panel = panelRect->gameObject().AddComponent<engine::Image>();
    whitePanel = panel;
    overlay = &root->gameObject();
    return *panel;
}

void TransitionScreen::TurnOn(std::function<void()> onComplete, float transitionTime)
{
    // A change asked for while the screen clears after the last one covers it again from where the fade
    // has got to: dropping it would lose the change its caller is already committed to.
    const bool clearing = m_FadeOut.isActive() && !m_FadeIn.isActive();
    // The flag alone cannot tell a covered screen from one that is clearing, hence the second
    // test.
    if (isTransitionScreenActive && !clearing)
    {
        return;
    }
    isTransitionScreenActive = true;
    // Left alive, the old fade-out would reach its last callback and hide the overlay under the
    // new cover.
    m_FadeOut.Kill();
    overlay->SetActive(true);
    m_FadeIn = FadePanel(1.0f, transitionTime)
                   .OnComplete(
                       [callback = std::move(onComplete)]
                       {
                           if (callback)
                           {
                               callback();
                           }
                       });
}

void TransitionScreen::TurnOff(float transitionTime, float delayTime)
{
    if (!isTransitionScreenActive)
    {
        return;
    }
    // A later TurnOff replaces the pending one, and its delay counts from the new call.
    m_FadeOut.Kill();
    m_FadeOut = engine::Tweens::CreateSequence();
    // The fade-in is completed after the delay and before the clearing starts, so the two never
    // pull the panel's alpha in opposite directions.
    m_FadeOut.AppendInterval(delayTime)
        .AppendCallback([this] { m_FadeIn.Complete(); })
        .Append(FadePanel(0.0f, transitionTime))
        .AppendCallback(
            [this]
            {
                isTransitionScreenActive = false;
                overlay->SetActive(false);
            })
        .SetRealTime()
        .SetTarget(*this);
}

engine::Tween TransitionScreen::FadePanel(float alpha, float duration)
{
    return GraphicFade::To(*whitePanel.Get(), alpha, duration);
}
