#pragma once
// The white full-screen fade that covers scene and state changes. It fades in real time, so it runs while
// the game is frozen. While it is shown or fading in, a second TurnOn is ignored (its callback never runs);
// while it fades out, TurnOn covers the screen again; while it is hidden, TurnOff is ignored. Without a panel
// set in the scene it builds its own overlay: a canvas drawn above every other with a white image over the
// whole screen.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/persistence/Singleton.h"

#include <functional>

class TransitionScreen : public Singleton<TransitionScreen>
{
public:
    static constexpr float TRANSITION_TIME = 0.5f;
    static constexpr int k_SortOrder = 1000;

    engine::Ref<engine::Image> whitePanel;
    // Shown while active; the panel's own object when the scene gives only the panel.
    engine::Ref<engine::GameObject> overlay;
    bool isTransitionScreenActive = false;

    // Fades to white over `transitionTime` seconds, then calls `onComplete`.
    void TurnOn(std::function<void()> onComplete, float transitionTime = TRANSITION_TIME);
    // After `delayTime` seconds, fades from white to clear and hides. A fade-in still running then is
    // finished first, so its callback is never lost.
    void TurnOff(float transitionTime = TRANSITION_TIME, float delayTime = 0.0f);
    void SetActive(bool active) { isTransitionScreenActive = active; }

protected:
    void OnSingletonAwake() override;

private:
    engine::Image& BuildOverlay();
    engine::Tween FadePanel(float alpha, float duration);

    engine::Tween m_FadeIn;
    engine::Sequence m_FadeOut;
};
