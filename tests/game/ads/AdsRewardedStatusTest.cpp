// What each SDK callback does to a shown ad's record and the log, and what the caller then grants.
#include "game/ads/AdsFixture.h"

#include <string>
#include <vector>

namespace
{
// The callbacks a shown ad can raise. Load results are absent because FakeAdsSdk's Succeed() and
// Fail() deliver them and also mark the ad answered.
enum class Event
{
    Opening,
    Impression,
    Paid,
    Earned,
    Closed,
    FailedToShow,
};

// Runs the ad's callback directly, in whatever order the test asks, with no check that the order
// is plausible. The arguments are fixed, and the log test below looks for these same texts and
// amounts.
void Raise(FakeRewardedAd& ad, Event event)
{
    RewardedAdCallbacks& callbacks = ad.callbacks;
    switch (event)
    {
    case Event::Opening:
        callbacks.onOpening("opening");
        break;
    case Event::Impression:
        callbacks.onImpression("impression");
        break;
    case Event::Paid:
        callbacks.onPaid(AdValue{1500, "EUR"});
        break;
    case Event::Earned:
        callbacks.onEarnedReward(AdReward{"coins", 2.5});
        break;
    case Event::Closed:
        callbacks.onClosed("closed");
        break;
    case Event::FailedToShow:
        callbacks.onFailedToShow(AdError{1, "Ad already shown", ""});
        break;
    }
}

struct Case
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold just
    // letters and digits.
    const char* name;
    std::vector<Event> events;
    // The status expected once the last event has been raised.
    RewardedAdStatus status;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& tested, std::ostream* out)
{
    *out << tested.name;
}

class AdsRewardedStatusTest : public AdsFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // Loads one ad and shows it, giving the record that the callbacks update. The result can be
    // null when no ad was available, so callers assert on it before use.
    std::shared_ptr<RewardedSingleAdData> ShowOne()
    {
        StartPool();
        FillPool(1);
        return m_Rewarded->ShowAd(RewardedType::Type1);
    }
};

// Callers grant the reward only on UserEarnedReward; a paid or impression event after the reward must not
// turn the close that follows into an early close.
TEST_P(AdsRewardedStatusTest, EventsLeaveTheStatus)
{
    const std::shared_ptr<RewardedSingleAdData> record = ShowOne();
    ASSERT_NE(record, nullptr);
    FakeRewardedAd& ad = static_cast<FakeRewardedAd&>(*record->ad);
    // A show failure clears record->ad, and one case raises another callback after it. This
    // reference keeps the ad alive for that, whatever else lets go of it.
    const std::shared_ptr<RewardedAd> keep = record->ad;
    for (Event event : GetParam().events)
    {
        Raise(ad, event);
    }
    EXPECT_EQ(record->status, GetParam().status);
}

// Opening, RecordImpression and PaidEvent give way to the next event, while UserEarnedReward,
// Closed and ShowFailed hold against the later events tried here. In PaidAfterTheReward the status
// goes from Opening to UserEarnedReward, and neither Paid nor Closed moves it; in ClosedEarly no
// reward came first, so the close takes over from PaidEvent.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdsRewardedStatusTest,
    ::testing::Values(
        Case{"InOrder",
             {Event::Opening, Event::Impression, Event::Paid, Event::Earned, Event::Closed},
             RewardedAdStatus::UserEarnedReward},
        Case{"PaidAfterTheReward",
             {Event::Opening, Event::Earned, Event::Paid, Event::Closed},
             RewardedAdStatus::UserEarnedReward},
        Case{"ImpressionAfterTheReward",
             {Event::Opening, Event::Earned, Event::Impression, Event::Paid, Event::Closed},
             RewardedAdStatus::UserEarnedReward},
        Case{"ClosedEarly",
             {Event::Opening, Event::Impression, Event::Paid, Event::Closed},
             RewardedAdStatus::Closed},
        Case{"PaidAfterTheClose", {Event::Opening, Event::Closed, Event::Paid}, RewardedAdStatus::Closed},
        Case{"StillShowing", {Event::Opening, Event::Impression, Event::Paid}, RewardedAdStatus::PaidEvent},
        Case{"Impression", {Event::Opening, Event::Impression}, RewardedAdStatus::RecordImpression},
        Case{"Opening", {Event::Opening}, RewardedAdStatus::Opening},
        Case{"FailedToShow", {Event::FailedToShow}, RewardedAdStatus::ShowFailed},
        Case{"OpeningAfterAFailure", {Event::FailedToShow, Event::Opening}, RewardedAdStatus::ShowFailed}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

class AdsRewardedCallbackTest : public AdsFixture
{
protected:
    std::shared_ptr<RewardedSingleAdData> ShowOne()
    {
        StartPool();
        FillPool(1);
        return m_Rewarded->ShowAd(RewardedType::Type1);
    }
};

TEST_F(AdsRewardedCallbackTest, EveryCallbackLogsTypeSenderDetailsAndAdapter)
{
    // Capturing begins before the pool starts, so the messages of both loads are held as well as
    // those of the show.
    engine::LogCapture log;
    StartPool();
    FakeRewardedAd& loading = m_Sdk->latest();
    // One failure followed by a success puts both load messages in the log. A second failure in a
    // row would start the pause, and there would be no ad to show.
    m_Sdk->Fail(loading);
    Run(0.2f);
    m_Sdk->Succeed(m_Sdk->latest());
    Run(0.2f);
    const std::shared_ptr<RewardedSingleAdData> record = m_Rewarded->ShowAd(RewardedType::Type1);
    ASSERT_NE(record, nullptr);
    FakeRewardedAd& ad = static_cast<FakeRewardedAd&>(*record->ad);
    // FailedToShow goes last, since handling it drops the record's hold on the ad. The reference
    // stays valid through the fake SDK's list.
    for (Event event :
         {Event::Opening, Event::Impression, Event::Paid, Event::Earned, Event::Closed, Event::FailedToShow})
    {
        Raise(ad, event);
    }
    // Describe() is built from the unit id alone, so two fakes of one unit have the same sender
    // text.
    const std::string sender = "Sender is " + ad.Describe() + "\n";
    const std::string adapter = "\nMediation Adapter is FakeAdapter\n \n";
    // Each text joins the type, the callback, the sender, the details and the adapter. The load
    // failure shows the third field of its AdError, the show failure the second.
    const std::vector<std::string> expected = {
        "Type1 Rewarded Failed to Load:\nSender is " + loading.Describe() +
            "\nEventArgs are no network filled the request" + adapter,
        "Type1 Rewarded Loaded:\n" + sender + "EventArgs are loaded" + adapter,
        "Type1 Rewarded Opening:\n" + sender + "EventArgs are opening" + adapter,
        "Type1 Rewarded Record Impression:\n" + sender + "EventArgs are impression" + adapter,
        "Type1 Rewarded Paid Event:\n" + sender + "EventArgs are 1500 micros EUR" + adapter,
        "Type1 Rewarded User Earned:\n" + sender + "Reward is coins = 2.5" + adapter,
        "Type1 Rewarded Closed:\n" + sender + "EventArgs are closed" + adapter,
        "Type1 Rewarded Failed to Show:\n" + sender + "EventArgs are Ad already shown" + adapter,
    };
    for (const std::string& line : expected)
    {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    }
}

TEST_F(AdsRewardedCallbackTest, TheRewardReportedIsKept)
{
    const std::shared_ptr<RewardedSingleAdData> record = ShowOne();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->rewardType, "");
    EXPECT_EQ(record->rewardAmount, 0.0);
    Raise(static_cast<FakeRewardedAd&>(*record->ad), Event::Earned);
    EXPECT_EQ(record->rewardType, "coins");
    // Exact comparison is fine: 2.5 has an exact binary form and is passed on without arithmetic.
    EXPECT_EQ(record->rewardAmount, 2.5);
}

TEST_F(AdsRewardedCallbackTest, AShowFailureDropsTheAd)
{
    const std::shared_ptr<RewardedSingleAdData> record = ShowOne();
    ASSERT_NE(record, nullptr);
    // A copy of the pointer keeps the ad alive while its own callback clears record->ad.
    const std::shared_ptr<RewardedAd> ad = record->ad;
    Raise(static_cast<FakeRewardedAd&>(*ad), Event::FailedToShow);
    EXPECT_EQ(record->ad, nullptr);
}

} // namespace
