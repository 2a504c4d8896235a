#include "game/util/OpenURL.h"

#include "engine/platform/Application.h"

void OpenURL::OpenURLOnClick()
{
    engine::Application::OpenURL(websiteAddress);
}
