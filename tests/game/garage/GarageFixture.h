#pragma once
// The shipped garage scene over the shipped main scene and content, opened on a chosen car with a chosen
// purse.
#include "game/ui/ScreenFixture.h"

#include "engine/ui/ScreenLayout.h"
#include "game/garage/Garage.h"
#include "game/ui/TransitionScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace garage_test
{
constexpr int k_Kart = 0;
constexpr int k_Buggy = 1;  // 2500 coins and 20 gems; its special part and skins need it owned
constexpr int k_Bubble = 2; // always owned; special part 1000 coins and 6 gems, skin 0 costs 400
constexpr int k_Rocket = 3;

inline bool Contains(const std::vector<std::string>& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// The shipped garage scene over the shipped main scene and content.
class GarageTest : public ScreenFixture
{
protected:
    // Opens the garage on the given car, with the given purse, past the onboarding unless asked.
    Garage* Open(int vehicle, int coins, int gems, FTUE_LEVEL level = FTUE_LEVEL::GAME_STARTED)
    {
        record().ftueLevel = level;
        record().usedVehicle = vehicle;
        record().coins = coins;
        record().premium = gems;
        SaveManager::instance()->Save();
        engine::SceneManager::LoadScene("Garage", engine::LoadSceneMode::Additive);
        EXPECT_TRUE(StepUntilLoaded("Garage"));
        Garage* garage = engine::SceneManager::FindObjectOfType<Garage>();
        EXPECT_NE(garage, nullptr);
        return garage;
    }

    // The record as the save file holds it.
    PlayerData& Reloaded()
    {
        EXPECT_TRUE(SaveManager::instance()->Read());
        return record();
    }

    static engine::Button& ButtonAt(Garage& garage, const char* path)
    {
        engine::Button* button = garage.GetComponent<engine::ScreenLayout>()->Find<engine::Button>(path);
        EXPECT_NE(button, nullptr) << path;
        return *button;
    }

    static bool Pressable(const engine::Ref<engine::Button>& button)
    {
        return button.Get() != nullptr && button->gameObject().activeInHierarchy() && button->interactable();
    }

    // Closing fades through the white screen: steps until the garage has gone and the fade is over.
    bool StepUntilClosed()
    {
        for (int frame = 0; frame < 120 && (engine::SceneManager::IsSceneLoaded(Garage::garageScene) ||
                                            TransitionScreen::Instance()->isTransitionScreenActive);
             ++frame)
        {
            Step();
        }
        return !engine::SceneManager::IsSceneLoaded(Garage::garageScene);
    }
};

} // namespace garage_test
