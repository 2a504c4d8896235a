#pragma once
// The shipped hub over the shipped content with a new player record, a wall clock the test sets, and the
// parent's analytics log to read back.
#include "game/ui/ScreenFixture.h"

#include "engine/platform/Clock.h"
#include "engine/ui/ScreenLayout.h"
#include "game/platform/AnalyticsEventLog.h"
#include "game/shop/DailyRewardController.h"
#include "game/shop/Shop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class ShopFixture : public ScreenFixture
{
protected:
    // 2026-03-04 10:00:00, a Wednesday.
    static engine::DateTime Morning() { return engine::DateTime(2026, 3, 4, 10, 0, 0); }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        hub = engine::SceneManager::FindObjectOfType<LoadoutState>();
        SetNow(Morning());
    }

    // The hub entered again, its shop button and timed reward shown; the daily reward was already offered in
    // this process.
    void EnterHubPastTheOnboarding()
    {
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        DailyRewardController::isDailyPopupOpen = true;
        hub->Enter(nullptr);
        Step(2, k_Frame);
    }

    static void SetNow(engine::DateTime now) { engine::Clock::SetFixedNow(now); }
    static void Advance(double seconds) { SetNow(engine::Clock::Now().AddSeconds(seconds)); }

    // Real seconds of frames, the clock standing still.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    // Steps until the curtain is down again (a change behind it has finished).
    void WaitForTheCurtain() { Run(1.2f); }

    // The record as the save file holds it: what a restart would load.
    PlayerData& Reloaded()
    {
        EXPECT_TRUE(SaveManager::instance()->Read());
        return record();
    }

    // The parameters of every event of that name in the parent's analytics log, in order.
    static std::vector<engine::Json> Events(const std::string& name)
    {
        std::vector<engine::Json> events;
        std::ifstream log(AnalyticsEventLog::filePath());
        for (std::string line; std::getline(log, line);)
        {
            const engine::Json entry = engine::Json::parse(line);
            if (entry.value("event", "") == name)
            {
                events.push_back(entry.value("parameters", engine::Json::object()));
            }
        }
        return events;
    }

    template <class T> static T* Widget(const engine::Component& screen, const std::string& path)
    {
        T* widget = screen.GetComponent<engine::ScreenLayout>()->Find<T>(path);
        EXPECT_NE(widget, nullptr) << path;
        return widget;
    }

    static bool Pressable(const engine::Button* button)
    {
        return button != nullptr && button->gameObject().activeInHierarchy() && button->interactable();
    }

    static int ShopsOpen()
    {
        return static_cast<int>(engine::SceneManager::FindObjectsOfType<Shop>().size());
    }

    LoadoutState* hub = nullptr;
};
