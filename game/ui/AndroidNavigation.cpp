/*
 * Checks each frame whether Escape went down and runs the shared stack's newest action.
 */
#include "game/ui/AndroidNavigation.h"

#include "engine/input/Input.h"
#include "game/ui/UINavigationController.h"

void AndroidNavigation::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    {
        UINavigationController::actionStack.RunLastAction();
    }
}
