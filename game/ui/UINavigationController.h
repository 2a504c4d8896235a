#pragma once
// Owns the process's one back-action stack and puts the quit prompt at its bottom when its object is created:
// with no screen open, the back key asks whether to quit; the prompt's YES ends the application.
#include "engine/core/Component.h"
#include "game/ui/ActionStack.h"

class UINavigationController : public engine::Component
{
public:
    static inline ActionStack actionStack;

    static void PromptForQuitApplication();
    static void QuitApplication();

protected:
    void Awake() override;
};
