/*
 * Tests the leaderboard from the placing rule up to the screen, and the rivals data it is built
 * from. The screen tests set the player's best score, open the board through the hub and step
 * frames until it is loaded and settled, then read its rows, medals, scrolling and closing. The
 * placing rule is also tested alone on plain lists of scores. The content tests load the rivals
 * file from a copy, once with faults put in and once as shipped, and read the errors logged. The
 * data asset lists rivals weakest first and the board strongest first, so several checks turn the
 * order round.
 */
#include "game/ui/ScreenFixture.h"

#include "engine/ui/ScreenLayout.h"
#include "engine/ui/ScrollRect.h"
#include "game/leaderboard/LeaderboardController.h"
#include "game/leaderboard/LeaderboardDatabase.h"
#include "game/shop/DailyRewardController.h"
#include "support/ContentCopy.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "game/ui/ScreenAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The shipped rivals, strongest first, as the board lists them.
const std::vector<int> k_Rivals = {12500, 10000, 8000, 6500, 5000, 4000, 3200, 2500,
                                   1900,  1400,  1000, 750,  500,  300,  150};

// The shipped leaderboard scene, opened by the hub's operation over the shipped main scene and content.
class LeaderboardTest : public ScreenFixture
{
protected:
    LeaderboardController* Open(int best)
    {
        // Old scores are cleared first, so the best is exactly the one given. A best of 0 inserts
        // nothing and stands for a player who has no score yet.
        record().highscoreEntryList.highscores.clear();
        if (best > 0)
        {
            SaveManager::instance()->InsertScore(best, "Trainer");
        }
        hubState()->OpenLeaderboard();
        // The scene loads over several frames. The limit of 90 ends the wait if it does not come,
        // and the caller then finds no controller.
        for (int frame = 0; frame < 90 && !engine::SceneManager::IsSceneLoaded("Leaderboard"); ++frame)
        {
            Step();
        }
        // The screen builds itself and scrolls in its first frames; the curtain has lifted after half a
        // second.
        Step(40);
        return engine::SceneManager::FindObjectOfType<LeaderboardController>();
    }

    static LoadoutState* hubState() { return engine::SceneManager::FindObjectOfType<LoadoutState>(); }

    static std::string TextOf(const engine::Ref<engine::Text>& text)
    {
        // A missing label gives a text that no check expects, so the test fails with a readable
        // message instead of following a null reference.
        return text.Get() ? text->text() : "<none>";
    }

    static bool InView(const LeaderboardController& board, const LeaderboardEntryPanel& row)
    {
        // The layout must be current before positions are read, since rows may have moved since
        // the last frame.
        engine::Canvas::ForceUpdateCanvases();
        const glm::vec4 view = board.scrollRect->viewport()->screenRect();
        const glm::vec4 shown = row.GetComponent<engine::RectTransform>()->screenRect();
        // The rectangles hold position in x and y and size in z and w, so y + w is the far edge.
        // Both edges must lie inside the view, with half a unit allowed for rounding; a row cut in
        // half does not count.
        return shown.y >= view.y - 0.5f && shown.y + shown.w <= view.y + view.w + 0.5f;
    }
};

struct SlotCase
{
    const char* name;
    int best;
    int playerPlace; // from 1; 0: no player row
};

// Adds nothing but the parameter, so the plain leaderboard tests can go on using the base fixture.
class LeaderboardSlotTest : public LeaderboardTest, public testing::WithParamInterface<SlotCase>
{
};

TEST_P(LeaderboardSlotTest, TheBestTakesItsRankAndTheLastRivalDropsOff)
{
    const SlotCase& slot = GetParam();
    LeaderboardController* board = Open(slot.best);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TextOf(board->bestScore), std::to_string(slot.best));
    const std::vector<engine::Ref<LeaderboardEntryPanel>>& rows = board->rows();
    // The player's row replaces a rival and does not lengthen the list, so there are 15 rows with
    // or without it.
    ASSERT_EQ(rows.size(), k_Rivals.size()) << "the board keeps the data asset's length";
    // Counts rivals apart from rows, as the two part company after the player's row. With a best
    // of 3000, rows 0 to 6 show the first seven rivals, row 7 is the player, and row 8 shows rival
    // 7 with 2500.
    size_t rival = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const LeaderboardEntryPanel& row = *rows[i].Get();
        // A place of 0 matches no row, so in those cases all rows are checked as rivals.
        const bool player = static_cast<int>(i) + 1 == slot.playerPlace;
        EXPECT_EQ(TextOf(row.position), std::to_string(i + 1)) << "row " << i;
        EXPECT_EQ(TextOf(row.score), std::to_string(player ? slot.best : k_Rivals[rival])) << "row " << i;
        EXPECT_EQ(&row == board->playerRow(), player) << "row " << i;
        if (player)
        {
            EXPECT_EQ(TextOf(row.name), "You!");
            continue;
        }
        EXPECT_EQ(TextOf(row.name),
                  board->leaderboardDatabase->leaderboardEntries[k_Rivals.size() - 1 - rival].playerName);
        EXPECT_TRUE(row.icon->sprite()) << "row " << i << " shows its rival's icon";
        ++rival;
    }
    EXPECT_EQ(board->playerRow() == nullptr, slot.playerPlace == 0);
    // With the player on the board 14 rivals were met, otherwise the full 15.
    EXPECT_EQ(rival, slot.playerPlace == 0 ? k_Rivals.size() : k_Rivals.size() - 1)
        << "the weakest rival is off";
}

// A best of 5000 ties with the fifth rival and takes fifth place, moving that rival to sixth.
// 12499 is one point short of the first, and 100 is below the weakest rival's 150, so it gets no
// row.
INSTANTIATE_TEST_SUITE_P(Ranks, LeaderboardSlotTest,
                         testing::Values(SlotCase{"AboveAll", 20000, 1}, SlotCase{"InTheMiddle", 3000, 8},
                                         SlotCase{"EqualToARival", 5000, 5},
                                         SlotCase{"JustBelowTheFirst", 12499, 2},
                                         SlotCase{"BelowAll", 100, 0}, SlotCase{"NoBestYet", 0, 0}),
                         [](const testing::TestParamInfo<SlotCase>& testCase)
                         { return std::string(testCase.param.name); });

TEST_F(LeaderboardTest, TheTopThreePlacesCarryTheMedalsThePlayerIncluded)
{
    // 9000 lies between 10000 and 8000, which puts the player third, on the last place with a
    // medal.
    LeaderboardController* board = Open(9000);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->medals.size(), 3u);
    ASSERT_EQ(board->playerRow(), board->rows()[2].Get());
    for (size_t i = 0; i < board->rows().size(); ++i)
    {
        const engine::Image& medal = *board->rows()[i]->medal.Get();
        EXPECT_EQ(medal.gameObject().activeInHierarchy(), i < 3) << "row " << i;
        // The guard also keeps the index inside the three medals, as the loop runs over the 15
        // rows.
        if (i < 3)
        {
            EXPECT_EQ(medal.sprite(), board->medals[i]) << "row " << i;
        }
    }
}

TEST_F(LeaderboardTest, TheListScrollsToThePlayersRowFarDown)
{
    // Thirteen rivals have more than 400, so the player is 14th and the row starts out below the
    // view.
    LeaderboardController* board = Open(400);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->playerRow(), nullptr);
    EXPECT_EQ(board->playerRow()->shownPosition(), 14);
    EXPECT_TRUE(InView(*board, *board->playerRow()));
    // The first row being out of view shows that the list did move and that the row was not simply
    // visible from the start.
    EXPECT_FALSE(InView(*board, *board->rows().front().Get())) << "the list is longer than its view";
    EXPECT_EQ(board->scrollRect->movementType(), engine::MovementType::Elastic)
        << "back to elastic after the snap";
}

TEST_F(LeaderboardTest, WithoutAPlayerRowTheListStaysAtTheTop)
{
    // 100 is too low for a row, so there is nothing to scroll to.
    LeaderboardController* board = Open(100);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(InView(*board, *board->rows().front().Get()));
    EXPECT_FALSE(InView(*board, *board->rows().back().Get()));
}

TEST_F(LeaderboardTest, TheCloseButtonAndTheBackKeyUnloadItBehindTheCurtain)
{
    // Both ways of closing run in one test, so the second pass also shows that the board can be
    // opened again after it was closed.
    for (const bool byKey : {false, true})
    {
        // Counted before opening, so the same number serves for the extra state and for the return
        // to the old one.
        const int before = stackSize();
        LeaderboardController* board = Open(3000);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(stackSize(), before + 1) << "the screen answers the back key";
        if (byKey)
        {
            PressKey(engine::KeyCode::Escape);
        }
        else
        {
            Tap(*board->GetComponent<engine::ScreenLayout>()->Find<engine::Button>("Safe/Panel/Close"));
        }
        // Checked with no frame stepped after the press: the scene has to stay until the curtain
        // covers it.
        EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Leaderboard")) << "the curtain comes first";
        for (int frame = 0; frame < 90 && engine::SceneManager::IsSceneLoaded("Leaderboard"); ++frame)
        {
            Step();
        }
        EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("Leaderboard"))
            << (byKey ? "back key" : "close button");
        EXPECT_EQ(stackSize(), before);
        EXPECT_TRUE(hubState()->inventoryCanvas->activeInHierarchy());
        // Gives the curtain time to lift before the next pass opens the board again.
        Step(40);
    }
}

TEST_F(LeaderboardTest, TheHubsLeaderboardButtonOpensIt)
{
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    // The day's reward was already offered in this process, so nothing else opens over the hub.
    DailyRewardController::isDailyPopupOpen = true;
    hubState()->Enter(hubState());
    Step(40);
    // The flag is static and outlives this test, so it is put back before anything below can end
    // the test or a later one can see it.
    DailyRewardController::isDailyPopupOpen = false;
    Tap(*hubState()->GetComponent<engine::ScreenLayout>()->Find<engine::Button>("Display/Safe/Leaderboard"));
    for (int frame = 0; frame < 90 && !engine::SceneManager::IsSceneLoaded("Leaderboard"); ++frame)
    {
        Step();
    }
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Leaderboard"));
}

TEST_F(LeaderboardTest, TheHubOpensOneBoardAtATime)
{
    ASSERT_NE(Open(3000), nullptr);
    hubState()->OpenLeaderboard();
    // Long enough for a second board to have loaded if the repeated call had started one.
    Step(60);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<LeaderboardController>().size(), 1u);
}

// Places count from 0 here, unlike SlotCase, and -1 means no place. Of two equal scores the upper
// one is taken: 500 gives 1, while 499 passes both and gives 3.
TEST(LeaderboardPlaceTest, TheFirstScoreReachedGivesThePlace)
{
    const std::vector<int> scores = {900, 500, 500, 100};
    EXPECT_EQ(LeaderboardController::PlayerPlace(scores, 1000), 0);
    EXPECT_EQ(LeaderboardController::PlayerPlace(scores, 900), 0) << "a tie goes above the rival";
    EXPECT_EQ(LeaderboardController::PlayerPlace(scores, 500), 1);
    EXPECT_EQ(LeaderboardController::PlayerPlace(scores, 499), 3);
    EXPECT_EQ(LeaderboardController::PlayerPlace(scores, 99), -1);
    EXPECT_EQ(LeaderboardController::PlayerPlace({}, 5), -1) << "an empty board has no place";
}

// A designer's rivals file: every entry read as written, the problems named by file, asset and field.
class RivalsContentTest : public testing_support::EngineTest
{
protected:
    void TearDown() override
    {
        // Done before the base teardown, so bundles read from this test's copy do not stay loaded
        // for the next test.
        engine::AssetBundleManager::UnloadAllAssetBundles();
        EngineTest::TearDown();
    }

    const LeaderboardDatabase* Load(const testing_support::ContentCopy& content)
    {
        // Unloading comes first, so the asset is read from the new path and not served from a
        // bundle opened earlier.
        engine::AssetBundleManager::UnloadAllAssetBundles();
        engine::Application::SetStreamingAssetsPath(content.path().string());
        // The cast gives null if the asset is absent or of another type, which the tests assert
        // on.
        return dynamic_cast<const LeaderboardDatabase*>(
            ScreenAssets::Bundle().LoadDataAsset(LeaderboardDatabase::k_AssetName));
    }
};

TEST_F(RivalsContentTest, ARivalOutOfOrderAMissingNameAndAPictureOutsideTheContentAreNamed)
{
    testing_support::ContentCopy content;
    content.Edit("screens/rivals.json",
                 [](engine::Json& file)
                 {
                     engine::Json& entries = file["assets"]["LeaderboardDatabase"]["leaderboardEntries"];
                     // Entry 0 has 150 and the file runs upwards, so 100 in entry 1 breaks the
                     // order.
                     entries[1]["record"] = 100;
                     entries[2].erase("playerName");
                     entries[3]["sprite"] = "../secret.png";
                 });
    // Capturing starts before the load, because the problems are logged while the file is read.
    engine::LogCapture log;
    const LeaderboardDatabase* database = Load(content);
    ASSERT_NE(database, nullptr);
    // A faulty entry is reported but kept, so the board does not lose a row over it.
    EXPECT_EQ(database->leaderboardEntries.size(), k_Rivals.size()) << "nothing is dropped";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "leaderboardEntries[1].record"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ascending order"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "leaderboardEntries[2].playerName"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "leaderboardEntries[3].sprite"));
    EXPECT_FALSE(database->leaderboardEntries[3].sprite) << "no picture is read from outside the content";
}

TEST_F(RivalsContentTest, TheShippedRivalsReadWithoutAProblem)
{
    testing_support::ContentCopy content;
    engine::LogCapture log;
    const LeaderboardDatabase* database = Load(content);
    ASSERT_NE(database, nullptr);
    std::vector<int> records;
    for (const LeaderboardEntry& entry : database->leaderboardEntries)
    {
        // Inserting at the front turns the file's ascending order into the descending one of
        // k_Rivals.
        records.insert(records.begin(), entry.record);
        EXPECT_FALSE(entry.playerName.empty());
        EXPECT_TRUE(entry.sprite) << entry.playerName;
    }
    EXPECT_EQ(records, k_Rivals);
    for (const engine::LogCapture::Line& line : log.Lines())
    {
        // Only errors fail the test, and the message is printed to show which entry caused it.
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;
    }
}

} // namespace
