// The daily reward in the shipped scene over the shipped content: the five-day cycle and its payouts, a
// missed day, a clock set back, the once-per-process opening, the hub's offer, and the record after a
// restart.
#include "tests/game/shop/ShopFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceLocale.h"

#include <optional>

namespace
{

// Puts the record past the onboarding with a cycle that begins on the first test day, and gives
// the tests the steps of a visit: StartOn, then Claim, then DismissPopup. The tests read the live
// values through record() and the saved ones through Reloaded().
class DailyRewardTest : public ShopFixture
{
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        // During the onboarding no reward is offered, so without this StartOn would find no
        // screen.
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        // The cycle of the new record began on the first test day.
        record().serializableDailyRewardDate = SerializableDateTime(Morning().date());
    }

    // A new start of the game on that day: the hub's check, and the screen if it opened.
    DailyRewardController* StartOn(int day, int hour = 10)
    {
        // Stands for a new process. Left set, it would make OpenDailyReward refuse the second
        // StartOn of a test.
        DailyRewardController::isDailyPopupOpen = false;
        // Counts from the date of the first test day, so a negative day lies before the cycle:
        // StartOn(2) means two days and 36000 seconds after that midnight.
        SetNow(Morning().date().AddDays(day).AddSeconds(hour * 3600.0));
        // True means the check ran, not that a reward is due: it also holds on days with nothing
        // to offer. The returned pointer tells the difference, being null when no screen opened.
        EXPECT_TRUE(DailyRewardController::OpenDailyReward());
        Step(3, k_Frame);
        return engine::SceneManager::FindObjectOfType<DailyRewardController>();
    }

    // Returns once the reward screen has unloaded. The popup with the earnings is then still up,
    // and the caller reads or dismisses it.
    void Claim(DailyRewardController& screen)
    {
        Tap(*Widget<engine::Button>(screen, "Safe/Panel/Claim"));
        EXPECT_TRUE(StepUntilLoaded(DailyRewardController::DAILY_REWARD_SCENE, false));
    }

    // A failed ASSERT leaves this function but not the calling test, which goes on with the
    // failure recorded.
    void DismissPopup()
    {
        ASSERT_TRUE(PopupShown());
        CustomizablePopup::DismissPopup();
        EXPECT_TRUE(StepUntilLoaded("CustomizablePopup", false));
    }

    // Without a popup the text is empty, so a missing popup shows up as a failed comparison and
    // not as a null access.
    static std::string Body()
    {
        const auto* popup = engine::SceneManager::FindObjectOfType<CustomizablePopup>();
        return popup != nullptr ? popup->body->text() : "";
    }
};

// Tries the five days of the cycle, 0 to 4, and the first value outside on either side, -1 and 5.
TEST(DailyRewardPayoutTest, EachDayOfTheCyclePaysItsAmountAndNoOtherDayPaysAnything)
{
    using Payout = DailyRewardController::Payout;
    const std::pair<int, std::optional<Payout>> cases[] = {
        {-1, std::nullopt}, {0, Payout{300, 0}}, {1, Payout{800, 0}}, {2, Payout{0, 1}},
        {3, Payout{0, 2}},  {4, Payout{0, 4}},   {5, std::nullopt},
    };
    for (const auto& [day, expected] : cases)
    {
        const std::optional<Payout> payout = DailyRewardController::PayoutFor(day);
        // Must be an ASSERT: once both sides agree, a present payout guarantees that expected can
        // be dereferenced below.
        ASSERT_EQ(payout.has_value(), expected.has_value()) << day;
        if (payout)
        {
            EXPECT_EQ(payout->coins, expected->coins) << day;
            EXPECT_EQ(payout->gems, expected->gems) << day;
        }
    }
}

// One start of the game: its day from the first test day, and what it offers (-1: nothing). Every offer is
// claimed.
struct Visit
{
    // May be negative or smaller than in the visit before, which is how a clock set back is
    // described.
    int day;
    int offered;
};

// The visits of a case run in order against one record, so what each is offered depends on those
// before it.
struct CycleCase
{
    const char* name;
    std::vector<Visit> visits;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CycleCase& param, std::ostream* out)
{
    *out << param.name;
}

class DailyRewardCycleTest : public DailyRewardTest, public testing::WithParamInterface<CycleCase>
{
};

// Keeps its own running totals beside the record and compares them after each visit. In the first
// case the claims add 300 + 800 + 300 + 800 = 2200 coins and 1 + 2 + 4 = 7 gems.
TEST_P(DailyRewardCycleTest, EachStartOffersTheDueDayAndEveryClaimIsPaidAndSaved)
{
    int coins = record().coins;
    int gems = record().premium;
    for (const Visit& visit : GetParam().visits)
    {
        SCOPED_TRACE("day " + std::to_string(visit.day));
        DailyRewardController* screen = StartOn(visit.day);
        if (visit.offered < 0)
        {
            EXPECT_EQ(screen, nullptr);
            // Nothing offered must also mean nothing paid, so the totals are compared unchanged
            // before moving on.
            EXPECT_EQ(Reloaded().coins, coins);
            EXPECT_EQ(record().premium, gems);
            continue;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(DailyRewardController::progressDay, visit.offered);
        for (int card = 0; card < DailyRewardController::TOTAL_DAILY_REWARD; ++card)
        {
            const DailyReward& reward = *screen->rewards[static_cast<size_t>(card)].Get();
            // With day 2 offered, cards 0 and 1 are claimed, card 2 is selected, and cards 3 and 4
            // are neither.
            EXPECT_EQ(reward.isSelected(), card == visit.offered) << card;
            EXPECT_EQ(reward.isClaimed(), card < visit.offered) << card;
        }
        Claim(*screen);
        const DailyRewardController::Payout payout = *DailyRewardController::PayoutFor(visit.offered);
        coins += payout.coins;
        gems += payout.gems;
        // A payout is in coins or in gems, never both, so the sum below is simply the amount: day
        // 2 pays 0 + 1 and reads "1 GEMS".
        const std::string currency = payout.coins > 0 ? "COINS" : "GEMS";
        EXPECT_EQ(Body(), "You've earned\n" + std::to_string(payout.coins + payout.gems) + " " + currency);
        DismissPopup();
        const PlayerData& saved = Reloaded();
        EXPECT_EQ(saved.coins, coins);
        EXPECT_EQ(saved.premium, gems);
        EXPECT_TRUE(saved.claimedDailyReward[static_cast<size_t>(visit.offered)]);
    }
}

// The pairs read as day and offered reward. In AMissedDayRestartsTheCycle nobody starts the game
// on day 2, so day 3 offers reward 0 and becomes the new first day, and day 4 offers reward 1. In
// the last case the cycle restarts on day 5; days 2 and 4 lie before that date and offer nothing,
// while day 6 is one day into the cycle and offers reward 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardCycleTest,
    testing::Values(
        CycleCase{"FiveConsecutiveDaysThenTheCycleWraps",
                  {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {4, -1}, {5, 0}, {6, 1}}},
        CycleCase{"AMissedDayRestartsTheCycle", {{0, 0}, {1, 1}, {3, 0}, {4, 1}}},
        CycleCase{"OneClaimPerDay", {{0, 0}, {0, -1}, {1, 1}, {1, -1}}},
        // Back before the cycle's first day nothing is offered; the cycle goes on when the clock is right.
        CycleCase{"AClockSetBackPaysNothing",
                  {{0, 0}, {1, 1}, {2, 2}, {-1, -1}, {-30, -1}, {1, -1}, {2, -1}, {3, 3}}},
        // After a restart the earlier days have been paid: going back to them pays nothing either.
        CycleCase{"AClockSetBackAfterARestartPaysNothing",
                  {{0, 0}, {1, 1}, {5, 0}, {2, -1}, {4, -1}, {6, 1}}}),
    [](const testing::TestParamInfo<CycleCase>& param) { return std::string(param.param.name); });

// Opening the screen without claiming does not use up a day. Two days later the offer is still
// reward 0, and the cycle counts from the new day.
TEST_F(DailyRewardTest, AnUnclaimedFirstDayMovesTheCycleToToday)
{
    DailyRewardController* screen = StartOn(0);
    ASSERT_NE(screen, nullptr);
    Tap(*Widget<engine::Button>(*screen, "Safe/Panel/Close"));
    EXPECT_TRUE(StepUntilLoaded(DailyRewardController::DAILY_REWARD_SCENE, false));
    EXPECT_FALSE(PopupShown());
    screen = StartOn(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DailyRewardController::progressDay, 0);
    // The moved date is already in the saved record when the screen opens, before a claim.
    EXPECT_EQ(Reloaded().serializableDailyRewardDate.dateTime, Morning().date().AddDays(2));
}

TEST_F(DailyRewardTest, TheScreenOpensAtMostOncePerProcess)
{
    DailyRewardController* screen = StartOn(0);
    ASSERT_NE(screen, nullptr);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded(DailyRewardController::DAILY_REWARD_SCENE, false));
    // Called directly and not through StartOn, which would clear the flag and so pretend to be a
    // new process.
    EXPECT_FALSE(DailyRewardController::OpenDailyReward());
    Step(3, k_Frame);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(DailyRewardController::DAILY_REWARD_SCENE));
    // The 300 coins the record began with; the screen was closed unclaimed.
    EXPECT_EQ(record().coins, 300);
}

TEST_F(DailyRewardTest, ASecondClaimBeforeTheScreenIsGonePaysNothing)
{
    DailyRewardController* screen = StartOn(0);
    ASSERT_NE(screen, nullptr);
    // Both calls come before a frame has run, while the screen still exists.
    screen->ClaimReward();
    screen->ClaimReward();
    Step(3, k_Frame);
    // The starting 300 plus a single payout of 300 for day 0; a second payout would give 900.
    EXPECT_EQ(Reloaded().coins, 300 + 300);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(DailyRewardController::DAILY_REWARD_SCENE));
}

// A file may hold a list of another length: the missing days read as unclaimed, and the list is saved whole.
TEST_F(DailyRewardTest, AShortClaimListFromAFileReadsAsFiveDays)
{
    // Two claimed days with the cycle begun on day 0, so a start on day 2 is due reward 2, an
    // index the short list does not have.
    record().claimedDailyReward = {true, true};
    SaveManager::instance()->Save();
    // Makes sure the short list really reached the saved record; otherwise the rest would test a
    // list of full length.
    ASSERT_EQ(Reloaded().claimedDailyReward.size(), 2u);
    DailyRewardController* screen = StartOn(2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DailyRewardController::progressDay, 2);
    Claim(*screen);
    EXPECT_EQ(Reloaded().claimedDailyReward, (std::vector<bool>{true, true, true, false, false}));
    // The record begins with 4 gems and reward 2 pays one more.
    EXPECT_EQ(record().premium, 4 + 1);
}

TEST_F(DailyRewardTest, DuringTheOnboardingNoDailyRewardIsOffered)
{
    record().ftueLevel = FTUE_LEVEL::ONBOARDING;
    EXPECT_EQ(StartOn(0), nullptr);
}

TEST_F(DailyRewardTest, EnteringTheHubOffersTheRewardAndOnlyThenTheUpdateCheck)
{
    // The depth is compared relative to this value, so the test does not depend on how many
    // screens lie underneath.
    const int below = stackSize();
    engine::LogCapture log;
    // The hub offers the reward first and holds back the update check while it does, so the two
    // screens do not compete.
    hub->Enter(nullptr);
    Step(3, k_Frame);
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded(DailyRewardController::DAILY_REWARD_SCENE));
    EXPECT_FALSE(log.Contains("Called Update"));
    EXPECT_EQ(stackSize(), below + 1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntilLoaded(DailyRewardController::DAILY_REWARD_SCENE, false));
    EXPECT_EQ(stackSize(), below);

    // The reward has had its one opening in this process, so this time the hub goes on to the
    // update check.
    hub->Enter(nullptr);
    Step(3, k_Frame);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(DailyRewardController::DAILY_REWARD_SCENE));
    EXPECT_TRUE(log.Contains("Called Update"));
}

// The texts are written out by hand to match the payout table, so a card that disagrees with what
// a claim pays is noticed: two amounts in coins, then three in gems.
TEST_F(DailyRewardTest, TheCardsShowThePayoutsOfTheTable)
{
    DailyRewardController* screen = StartOn(0);
    ASSERT_NE(screen, nullptr);
    const char* const amounts[] = {"300", "800", "1", "2", "4"};
    for (int card = 0; card < DailyRewardController::TOTAL_DAILY_REWARD; ++card)
    {
        EXPECT_EQ(screen->rewards[static_cast<size_t>(card)]->amount->text(), amounts[card]);
    }
}

// The cards named in the player's language.
class DailyRewardMalayTest : public DailyRewardTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that whatever reads the locale during the start already
        // finds Malay.
        engine::DeviceLocale::SetOverride("ms_MY");
        DailyRewardTest::SetUp();
    }

    void TearDown() override
    {
        DailyRewardTest::TearDown();
        // Cleared last, so the tests that follow do not inherit the language.
        engine::DeviceLocale::ClearOverride();
    }
};

// Checks a card, the claim button and the popup after the claim, because the popup's sentence and
// currency word are put together separately from the screen's labels.
TEST_F(DailyRewardMalayTest, AMalayPlayerReadsTheDaysAndTheClaimInMalay)
{
    DailyRewardController* screen = StartOn(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Widget<engine::Text>(*screen, "Safe/Panel/Days/Day3/Label")->text(), "Hari 3");
    EXPECT_EQ(Widget<engine::Text>(*screen, "Safe/Panel/Claim/Label")->text(), "TUNTUT GANJARAN!");
    Claim(*screen);
    EXPECT_EQ(Body(), "Anda memperoleh\n300 SYILING");
}

} // namespace
