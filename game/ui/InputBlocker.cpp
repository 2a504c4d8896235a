/*
 * Loads and unloads the blocking scene and keeps isOpen in step with these calls, not with the
 * scene's actual loading state.
 */
#include "game/ui/InputBlocker.h"

#include "engine/core/SceneManager.h"
#include "game/flow/Scenes.h"
#include "game/ui/GraphicFade.h"
#include "game/util/ExtensionMethods.h"

void InputBlocker::Open()
{
    isOpen = true;
    engine::SceneManager::LoadScene(ExtensionMethods::GetName(Scenes::InputBlocker),
                                    engine::LoadSceneMode::Additive);
}

void InputBlocker::Close()
{
    engine::SceneManager::UnloadSceneAsync(ExtensionMethods::GetName(Scenes::InputBlocker));
    isOpen = false;
}

void InputBlocker::Start()
{
    if (engine::Image* panel = blackPanel.Get())
    {
        // Cleared first, so the fade runs from 0 to 0.5 whatever alpha the scene stored.
        GraphicFade::SetAlpha(*panel, 0.0f);
        fadeAnimation = GraphicFade::To(*panel, fadeValue, fadeTime);
    }
}

void InputBlocker::OnDisable()
{
    fadeAnimation.Kill();
}
