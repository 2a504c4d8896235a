#pragma once
// The scene "Main" on its hub as vroomly shows it (with the long-lived sound objects), over which the tests
// open the shipped screens and press their buttons by pointer and by keyboard.
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameAudioBuilder.h"
#include "game/autoplay/MainSceneFixture.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/ui/CustomizablePopup.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/UINavigationController.h"

#include <fstream>
#include <string>
#include <vector>

class ScreenFixture : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        audio = &engine::NullAudioBackend::Install();
        UINavigationController::actionStack.actions.clear();
        CustomizablePopup::activeConfiguration.reset();
        InputBlocker::isOpen = false;
        GameAudioBuilder::BuildMusicPlayer();
        GameAudioBuilder::BuildSoundManager();
        input = &engine::ScriptedInputBackend::Install();
        ASSERT_NE(LoadHub(), nullptr);
    }

    void TearDown() override
    {
        MainSceneFixture::TearDown();
        UINavigationController::actionStack.actions.clear();
        CustomizablePopup::activeConfiguration.reset();
    }

    // Steps until the scene is loaded (or unloaded), a few frames at most.
    bool StepUntilLoaded(const std::string& scene, bool loaded = true)
    {
        for (int frame = 0; frame < 10; ++frame)
        {
            if (engine::SceneManager::IsSceneLoaded(scene) == loaded)
            {
                Step();
                return true;
            }
            Step();
        }
        return engine::SceneManager::IsSceneLoaded(scene) == loaded;
    }

    CustomizablePopup* OpenPopup()
    {
        CustomizablePopup::LoadScene();
        EXPECT_TRUE(StepUntilLoaded("CustomizablePopup"));
        return engine::SceneManager::FindObjectOfType<CustomizablePopup>();
    }

    static bool PopupShown() { return engine::SceneManager::IsSceneLoaded("CustomizablePopup"); }

    // A tap on the middle of the button, as a finger or the mouse gives it.
    void Tap(const engine::Button& button)
    {
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const int after = input->Tap((corners[0] + corners[2]) * 0.5f);
        Step(after + 1);
    }

    void PressKey(engine::KeyCode key)
    {
        const int after = input->PressKey(key);
        Step(after + 1);
    }

    // The parameters of every purchase reported in the analytics log, in order.
    static std::vector<engine::Json> LoggedPurchases()
    {
        std::vector<engine::Json> purchases;
        std::ifstream log(AnalyticsEventLog::filePath());
        for (std::string line; std::getline(log, line);)
        {
            const engine::Json entry = engine::Json::parse(line);
            if (entry.value("event", "") == "production_zum_virtual_purchase")
            {
                purchases.push_back(entry["parameters"]);
            }
        }
        return purchases;
    }

    int stackSize() const { return static_cast<int>(UINavigationController::actionStack.actions.size()); }

    engine::NullAudioBackend* audio = nullptr;
    engine::ScriptedInputBackend* input = nullptr;
};
