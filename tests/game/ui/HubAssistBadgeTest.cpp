/*
 * Follows the play assists from the settings switches to the badge on the hub. The parameterised
 * test turns on a combination of switches, closes the settings and expects the badge to change
 * only then. The other test stores an assist directly and enters the hub again, which covers the
 * path that does not go through the settings.
 */
#include "game/ui/ScreenFixture.h"

#include "game/flow/LoadoutState.h"
#include "game/persistence/PlayAssists.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SwitchButton.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A switch's move and the half second after which it raises its event, with a frame to spare.
constexpr int k_MoveFrames = 32;

struct AssistCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool calmRoad;
    bool learnerSpeed;
};

// The shipped hub and settings screen: the assists chosen in the settings show on the hub's badge.
class HubAssistBadgeTest : public ScreenFixture, public testing::WithParamInterface<AssistCase>
{
protected:
    LoadoutState* Hub() const { return engine::SceneManager::FindObjectOfType<LoadoutState>(); }

    // Looks at the whole parent chain: an icon that is active under a hidden badge counts as
    // hidden, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& object)
    {
        return object.Get() != nullptr && object->activeInHierarchy();
    }
};

TEST_P(HubAssistBadgeTest, TheBadgeNamesTheAssistsChosenInTheSettingsOnceTheyClose)
{
    const AssistCase& assists = GetParam();
    LoadoutState* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(Shown(hub->assistBadge)) << "a new player has no assist on";

    Tap(*hub->gameObject().Find("Display/Safe/Settings")->GetComponent<engine::Button>());
    ASSERT_TRUE(StepUntilLoaded("Settings"));
    auto* settings = engine::SceneManager::FindObjectOfType<SettingPopup>();
    ASSERT_NE(settings, nullptr);
    for (auto [on, control] : {std::pair{assists.calmRoad, settings->calmRoadSwitch.Get()},
                               std::pair{assists.learnerSpeed, settings->learnerSpeedSwitch.Get()}})
    {
        // Both switches start off for a new player, so one tap turns an assist on and no tap
        // leaves it off.
        if (on)
        {
            Tap(*control->GetComponent<engine::Button>());
        }
    }
    // A switch raises its event only after its move, so closing the settings sooner would test a
    // choice not yet passed on.
    Step(k_MoveFrames);
    EXPECT_FALSE(Shown(hub->assistBadge)) << "the hub shows the change once the settings close";
    Tap(*settings->gameObject().Find("Safe/Panel/Close")->GetComponent<engine::Button>());
    ASSERT_TRUE(StepUntilLoaded("Settings", false));

    EXPECT_EQ(Shown(hub->assistBadge), assists.calmRoad || assists.learnerSpeed);
    EXPECT_EQ(Shown(hub->calmRoadBadge), assists.calmRoad);
    EXPECT_EQ(Shown(hub->learnerSpeedBadge), assists.learnerSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    EachChoice, HubAssistBadgeTest,
    testing::Values(AssistCase{"None", false, false}, AssistCase{"CalmRoad", true, false},
                    AssistCase{"LearnerSpeed", false, true}, AssistCase{"Both", true, true}),
    [](const testing::TestParamInfo<AssistCase>& param) { return std::string(param.param.name); });

TEST_F(HubAssistBadgeTest, TheBadgeShowsTheStoredAssistsWhenTheHubIsEntered)
{
    PlayAssists::SetLearnerSpeed(true);
    LoadoutState* hub = Hub();
    ASSERT_NE(hub, nullptr);
    // The assist was stored without telling the hub, so the hub has to be entered again to pick it
    // up.
    GameManager::instance()->SwitchState(LoadoutState::k_Name);
    Step();
    EXPECT_TRUE(Shown(hub->assistBadge));
    EXPECT_FALSE(Shown(hub->calmRoadBadge));
    EXPECT_TRUE(Shown(hub->learnerSpeedBadge));
}

} // namespace
