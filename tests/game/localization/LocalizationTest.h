#pragma once
// Fixture for the localization tests: an empty engine whose device locale the test chooses; the locale goes
// back to the environment's afterwards.
#include "engine/platform/DeviceLocale.h"
#include "game/localization/LocalizationController.h"
#include "support/EngineTest.h"

#include <string_view>

namespace localization_testing
{

using LANGUAGE = LocalizationController::LANGUAGE;
using LOCALIZED_STRINGS = LocalizationController::LOCALIZED_STRINGS;

class LocalizationTest : public testing_support::EngineTest
{
protected:
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::DeviceLocale::ClearOverride();
    }

    // The shared instance, created on a device with this locale.
    static LocalizationController& CreateFor(std::string_view locale)
    {
        engine::DeviceLocale::SetOverride(locale);
        return *LocalizationController::Instance();
    }
};

} // namespace localization_testing
