/*
 * Fades the cover by giving each image its own tween, then switches the whole object off through
 * TurnOff. Raycast targets are cleared at once, not at the end, and catchesInput reads the same
 * flags, so it can turn false while the cover is still visible.
 */
#include "game/flow/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/GraphicFade.h"

void LoadingScreen::Fade(float endValue, float duration, bool turnOffLoadingScreen)
{
    std::vector<engine::Image*> images = gameObject().GetComponentsInChildren<engine::Image>(true);
    for (size_t i = 0; i < images.size(); ++i)
    {
        if (turnOffLoadingScreen)
        {
            images[i]->SetRaycastTarget(false);
        }
        engine::Tween fade = GraphicFade::To(*images[i], endValue, duration);
        // The tweens share one duration, so the first image's alone carries the callback and
        // TurnOff runs once.
        if (turnOffLoadingScreen && i == 0)
        {
            fade.OnComplete(
                [self = engine::Ref<LoadingScreen>(this)]
                {
                    // The cover may be gone by the time the fade ends.
                    if (LoadingScreen* cover = self.Get())
                    {
                        cover->TurnOff();
                    }
                });
        }
    }
    // Without an image there is no tween to complete, so the cover goes down here.
    if (turnOffLoadingScreen && images.empty())
    {
        TurnOff();
    }
}

void LoadingScreen::TurnOff()
{
    gameObject().SetActive(false);
}

bool LoadingScreen::catchesInput() const
{
    if (!gameObject().activeInHierarchy())
    {
        return false;
    }
    for (const engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(false))
    {
        if (graphic->raycastTarget())
        {
            return true;
        }
    }
    return false;
}
