/*
 * Applies the sleep, frame rate and vsync settings once, in Awake, and keeps no state afterwards.
 */
#include "game/util/GraphicSettingsController.h"

#include "engine/input/Screen.h"
#include "engine/platform/FramePacing.h"

void GraphicSettingsController::Awake()
{
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::FramePacing::SetTargetFrameRate(k_TargetFrameRate);
    engine::FramePacing::SetVSyncCount(k_VSyncCount);
}
