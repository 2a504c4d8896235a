/*
 * Plays the bot through the hub's screens in the main scene and checks its purchases and rewards
 * against the game's record. The evidence is the log: the fixture captures it, Ledger turns the
 * matching lines into entries, and the tests compare these with the coins, gems and upgrades in
 * the record. Two tests let whole sessions play until the engine is asked to quit. The
 * parameterised one switches the bot off and steps a single garage visit by hand, with a purse set
 * for the case.
 */
#include "MainSceneFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/autoplay/AutoplayGarageVisit.h"
#include "game/autoplay/AutoplayLedger.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/garage/Garage.h"
#include "game/ui/TransitionScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace
{
// One line of the bot's ledger as it was logged.
struct Entry
{
    std::string kind; // start, earned or spent
    int coins = 0;
    int gems = 0;
    // The text in the brackets at the end of the line, such as "run 1" or "garage: Kart magnet
    // bar".
    std::string what;
};

std::vector<Entry> Ledger(const engine::LogCapture& log)
{
    static const std::regex line(R"(Autoplay ledger: (start|earned|spent) (\d+) coins (\d+) gems \((.*)\))");
    std::vector<Entry> entries;
    for (const engine::LogCapture::Line& logged : log.Lines())
    {
        std::smatch match;
        // The whole message has to fit the pattern, so other log lines drop out and the entries
        // keep the order in which they were logged.
        if (std::regex_match(logged.message, match, line))
        {
            entries.push_back({match[1], std::stoi(match[2]), std::stoi(match[3]), match[4]});
        }
    }
    return entries;
}

// The bot over the shipped main scene, from a new record.
class AutoplayMenuTest : public MainSceneFixture
{
protected:
    static AutoplaySession::Settings Session(int runs, double runSeconds)
    {
        AutoplaySession::Settings settings;
        settings.runs = runs;
        settings.runSeconds = runSeconds;
        settings.seed = 7;
        return settings;
    }

    // Plays the session until it quits (or a long while has passed).
    void Play(int runs, double runSeconds)
    {
        AutoplaySession::Install(Session(runs, runSeconds));
        ASSERT_NE(LoadHub(), nullptr);
        // Counted in frames at 60 to the second, with 20 seconds on top of each run for the menus
        // and loading: two runs of 6 seconds may take (6 + 20) * 60 * 2 = 3120 frames.
        const int limit = static_cast<int>((runSeconds + 20.0) * 60.0) * runs;
        for (int frame = 0; frame < limit && !engine::Engine::quitRequested(); ++frame)
        {
            Step(1, k_Frame);
        }
        EXPECT_TRUE(engine::Engine::quitRequested()) << "the session played its runs";
    }

    engine::LogCapture log;
};

TEST_F(AutoplayMenuTest, DuringTheOnboardingTheBotTakesTheGaragesFreeMagnetBarAndTheNextRunStartsFromThere)
{
    Play(2, 6.0);
    const std::vector<Entry> ledger = Ledger(log);
    ASSERT_EQ(ledger.size(), 4u);
    EXPECT_EQ(ledger[0].kind, "start");
    EXPECT_EQ(ledger[1].what, "run 1");
    EXPECT_EQ(ledger[2].kind, "spent");
    EXPECT_EQ(ledger[2].what, "garage: Kart magnet bar");
    EXPECT_EQ(ledger[2].coins, 0) << "the lesson's bar is free";
    EXPECT_EQ(ledger[3].what, "run 2");
    EXPECT_EQ(record().ftueLevel, FTUE_LEVEL::GAME_STARTED);
    EXPECT_EQ(SaveManager::instance()->GetUnlockedStats("Kart").magnetBars, 1);
    EXPECT_FALSE(log.Contains("Autoplay: visited the settings"))
        << "the lesson goes straight on into the run";
}

TEST_F(AutoplayMenuTest, AfterALongSessionTheRecordsPurseIsWhatTheLedgerSaysEarnedLessSpent)
{
    Play(8, 20.0);
    int coins = 0;
    int gems = 0;
    int purchases = 0;
    for (const Entry& entry : Ledger(log))
    {
        // The start entry counts as income, so the sum begins with the purse the session found and
        // needs no starting amount written here.
        const int sign = entry.kind == "spent" ? -1 : 1;
        coins += sign * entry.coins;
        gems += sign * entry.gems;
        // Something taken for no coins is logged as spent too, but does not count as a purchase.
        purchases += entry.kind == "spent" && entry.coins > 0 ? 1 : 0;
    }
    ASSERT_TRUE(SaveManager::instance()->Read());
    EXPECT_EQ(record().coins, coins);
    EXPECT_EQ(record().premium, gems);
    // The session went through the screens: it bought something, collected the free rewards and looked at the
    // others.
    EXPECT_GT(purchases, 0);
    for (const char* screen : {"garage", "daily reward", "shop", "settings", "leaderboard", "dressing room"})
    {
        EXPECT_TRUE(log.Contains(std::string("Autoplay: visited the ") + screen)) << screen;
    }
    EXPECT_TRUE(log.Contains("(the daily reward)"));
    EXPECT_TRUE(log.Contains("(the shop's free coins)"));
}

struct CheapestCase
{
    const char* name;
    int coins;
    int gems;
    std::vector<std::string> ownedSkins;
    // Compared with the ledger text after "garage: " has been put in front of it.
    const char* bought; // the ledger's words for it; empty: nothing
    int coinsLeft;
};

class AutoplayGarageVisitTest : public AutoplayMenuTest, public testing::WithParamInterface<CheapestCase>
{
};

TEST_P(AutoplayGarageVisitTest, TheBotBuysTheCheapestThingItCanPayForAtThePriceShown)
{
    const CheapestCase& purse = GetParam();
    AutoplaySession::Install(Session(1, 10.0));
    ASSERT_NE(LoadHub(), nullptr);
    AutoplaySession* bot = engine::SceneManager::FindObjectOfType<AutoplaySession>();
    ASSERT_NE(bot, nullptr);
    bot->SetEnabled(false); // the test makes the one visit itself
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    // The purse is set after the hub has loaded and before the visit begins, so the visit chooses
    // with exactly these coins, gems and skins.
    record().coins = purse.coins;
    record().premium = purse.gems;
    record().vehicleSkinsOwnedList.vehicleSkinsOwned = purse.ownedSkins;

    AutoplayGarageVisit visit;
    ASSERT_TRUE(visit.Offered(*bot));
    visit.Begin(false);
    bool done = false;
    for (int step = 0; step < 100 && !done; ++step)
    {
        Step(18, k_Frame);
        // The visit is not stepped while a transition covers the screen: the left side is then
        // false and Step is not called. Each round lets 18 frames pass first, so the visit has at
        // most 1800 frames to finish.
        done = !TransitionScreen::Instance()->isTransitionScreenActive && visit.Step(*bot);
    }
    ASSERT_TRUE(done);
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(Garage::garageScene)) << "the bot left the garage";
    EXPECT_EQ(record().coins, purse.coinsLeft);
    const std::vector<Entry> ledger = Ledger(log);
    const auto spent =
        std::find_if(ledger.begin(), ledger.end(), [](const Entry& e) { return e.kind == "spent"; });
    if (std::string(purse.bought).empty())
    {
        EXPECT_EQ(spent, ledger.end());
        return;
    }
    ASSERT_NE(spent, ledger.end());
    EXPECT_EQ(spent->what, std::string("garage: ") + purse.bought);
    // The price is not written in the case but follows from it: 650 coins with 350 left means the
    // ledger must say 300.
    EXPECT_EQ(spent->coins, purse.coins - purse.coinsLeft) << "the price shown is the price taken";
}

// The prices follow from the purses: 300 for the kart skin, 400 for the bubble skin, 600 for the
// magnet bar. In the last case 900 coins would also pay for the bubble skin, which is cheaper than
// the bar, so the bar is bought only because "Bubble:0" is among the skins owned.
INSTANTIATE_TEST_SUITE_P(
    EachPurse, AutoplayGarageVisitTest,
    testing::Values(
        CheapestCase{"AKartSkin", 650, 4, {}, "Kart skin 1", 350},
        CheapestCase{"TheBubblesSkinOnceTheKartsAreOwned", 450, 4, {"Kart:0", "Kart:1"}, "Bubble skin 1", 50},
        CheapestCase{"NothingAffordable", 250, 4, {}, "", 250},
        CheapestCase{"AnUpgradeBarBeforeASpecialPart",
                     900,
                     10,
                     {"Kart:0", "Kart:1", "Bubble:0"},
                     "Kart magnet bar",
                     300}),
    [](const testing::TestParamInfo<CheapestCase>& param) { return std::string(param.param.name); });

} // namespace
