/*
 * Checks SaveManager as the game uses it: creating the one manager, saving and reading the record,
 * and the calls that change stock, owned things, high scores, skins and unlocked stats. A typical
 * test calls Create, changes the record directly or through the manager, and, where storing
 * matters, calls Restart and Create again so that the values have to come from the file. Some
 * calls save by themselves and others leave that to the caller. The tests tell them apart by
 * restarting without a Save, or by removing the save file and looking whether it comes back.
 */
#include "PersistenceTest.h"

#include "engine/core/Log.h"
#include "game/persistence/PlayerDataSerializer.h"

#include <gmock/gmock.h>

#include <limits>

using namespace persistence_testing;
using engine::LogCapture;
using engine::LogLevel;
using testing::ElementsAre;

class SaveManagerTest : public PersistenceTest
{
};

TEST_F(SaveManagerTest, FirstStartCreatesTheFileWithANewPlayersRecord)
{
    EXPECT_EQ(SaveManager::instance(), nullptr);
    SaveManager::Create();

    ASSERT_NE(SaveManager::instance(), nullptr);
    // saveFile is compared as text, so the forward slash before the name is part of what is
    // expected.
    EXPECT_EQ(manager().saveFile, dataDir().string() + "/save.bin");
    ASSERT_TRUE(SaveFileExists());
    EXPECT_EQ(record().MissionBaseList.missions.size(), 2u);

    // After the restart the values come from the file, so the checks below cover both what a new
    // record holds and that it survives being stored and read.
    Restart();
    SaveManager::Create();
    const PlayerData& data = record();
    EXPECT_EQ(data.coins, 300);
    EXPECT_EQ(data.premium, 4);
    EXPECT_EQ(data.usedCharacter, 0);
    EXPECT_EQ(data.usedAccessory, 0);
    EXPECT_EQ(data.usedVehicle, 0);
    EXPECT_EQ(data.usedSkinVehicle, 0);
    EXPECT_EQ(data.rank, 0);
    EXPECT_EQ(data.lastDailyRewardPercentageCap, -1);
    EXPECT_EQ(data.multiplier, 1);
    EXPECT_EQ(data.coinMultiplier, 1);
    EXPECT_TRUE(data.isMusicOn);
    EXPECT_TRUE(data.isSoundOn);
    EXPECT_EQ(data.previousName, "Lumo");
    EXPECT_EQ(data.ftueLevel, FTUE_LEVEL::ONBOARDING);
    EXPECT_THAT(data.characterList.characters, ElementsAre("Lumo"));
    EXPECT_THAT(data.characterAccessoriesList.characterAccessories, ElementsAre("Lumo:Default"));
    EXPECT_THAT(data.characterVehiclesList.characterVehicles, ElementsAre("Kart"));
    EXPECT_THAT(data.availableZonesList.availableZones,
                ElementsAre("tutorial", "toy", "space", "beach", "japan"));
    EXPECT_TRUE(data.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned.empty());
    EXPECT_TRUE(data.vehicleSkinsOwnedList.vehicleSkinsOwned.empty());
    EXPECT_TRUE(data.highscoreEntryList.highscores.empty());
    EXPECT_THAT(data.claimedDailyReward, ElementsAre(false, false, false, false, false));
    EXPECT_EQ(data.vehicleSkinsSelectedPerVehicle.Count(), 0u);
    EXPECT_EQ(data.consumables.Count(), 0u);
    EXPECT_TRUE(data.serializableUnlockedStatsList.unlockedStatsList.empty());
    EXPECT_EQ(data.serializableLastDayDailyCollected.dateTime, engine::DateTime::MinValue());
    EXPECT_EQ(data.serializableDailyShopReward.dateTime, engine::DateTime::MinValue());
    // The stored text has no fractions of a second.
    EXPECT_EQ(data.serializableLastDayFreePowerupShown.dateTime, engine::DateTime(2025, 6, 14, 9, 30, 15));
    EXPECT_EQ(data.serializableDailyRewardDate.dateTime, engine::DateTime(2025, 6, 14));
    EXPECT_EQ(data.MissionBaseList.missions.size(), 2u);
}

TEST_F(SaveManagerTest, RestartBringsTheStoredValuesBackWithNewMissionsAndDoesNotWrite)
{
    SaveManager::Create();
    record().coins = 999;
    record().previousName = "Ada";
    // Progress is changed so that a restored mission would show. Missions are built anew at each
    // start, so it must be 0 again below.
    record().MissionBaseList.missions.front()->progress = 5.0f;
    ASSERT_TRUE(manager().Save());
    const std::string bytes = ReadFile(savePath());
    const auto writtenAt = std::filesystem::last_write_time(savePath());

    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 999);
    EXPECT_EQ(record().previousName, "Ada");
    ASSERT_EQ(record().MissionBaseList.missions.size(), 2u);
    EXPECT_EQ(record().MissionBaseList.missions.front()->progress, 0.0f);
    EXPECT_EQ(ReadFile(savePath()), bytes);
    // Equal bytes alone would also be found if Create had written the same record again. The
    // unchanged time rules that out.
    EXPECT_EQ(std::filesystem::last_write_time(savePath()), writtenAt);
}

TEST_F(SaveManagerTest, CreateTwiceKeepsTheFirstManager)
{
    SaveManager::Create();
    SaveManager* first = SaveManager::instance();
    record().coins = 7;
    // The 7 coins were not saved, so a second Create that read the file again would bring back
    // 300.
    SaveManager::Create();
    EXPECT_EQ(SaveManager::instance(), first);
    EXPECT_EQ(record().coins, 7);
}

TEST_F(SaveManagerTest, NewSaveResetsTheRecordAndSavesIt)
{
    SaveManager::Create();
    record().coins = 5;
    record().highscoreEntryList.highscores.push_back({"Ada", 10});
    record().consumables.Set(CollectableType::MAGNET, 2);
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    SaveManager::NewSave();
    EXPECT_EQ(record().coins, 300);
    EXPECT_TRUE(record().highscoreEntryList.highscores.empty());
    EXPECT_EQ(record().consumables.Count(), 0u);
    EXPECT_EQ(record().ftueLevel, FTUE_LEVEL::ONBOARDING);

    // The record in memory was checked above. Decoding the file shows that NewSave also stored it,
    // without a call to Save.
    std::string error;
    const auto text = SaveFile::Decode(ReadFile(savePath()), error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_EQ(PlayerDataSerializer::FromJson(*text).coins, 300);
}

TEST_F(SaveManagerTest, NewSaveWithoutAManagerIsLogged)
{
    LogCapture log;
    SaveManager::NewSave();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "call SaveManager::Create first"));
    EXPECT_FALSE(SaveFileExists());
}

TEST_F(SaveManagerTest, LoadLogsAndStartsTheInstalledAssetBundleLoader)
{
    int loads = 0;
    SaveManager::SetAssetBundlesLoader([&] { ++loads; });
    LogCapture log;
    SaveManager::Load();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset Bundles Loading"));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(SaveFileExists());

    // The installed loader refers to the local counter, so it must not stay installed after this
    // test. Taking it out also sets up the second half, where Load has nothing to start.
    SaveManager::SetAssetBundlesLoader(nullptr);
    log.Clear();
    SaveManager::Load();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no asset bundle loader is installed"));
}

TEST_F(SaveManagerTest, SavingKeepsThePreviousFileAsTheBackup)
{
    SaveManager::Create();
    // Create has already stored the new record, so this first file is what the next save must turn
    // into the backup.
    const std::string first = ReadFile(savePath());
    record().coins = 301;
    ASSERT_TRUE(manager().Save());
    EXPECT_EQ(ReadFile(dataDir() / "save.bin.bak"), first);

    Restart();
    SaveManager::Create();
    EXPECT_EQ(record().coins, 301);
}

TEST_F(SaveManagerTest, SaveIntoAMissingFolderCreatesIt)
{
    SaveManager::Create();
    // Save goes by the current value of saveFile, so changing it here redirects the next write to
    // a folder that does not exist yet.
    manager().saveFile = (dataDir() / "deeper" / "save.bin").string();
    EXPECT_TRUE(manager().Save());
    // Save may return before the file is written, so the check below needs this wait.
    WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "deeper" / "save.bin"));
}

TEST_F(SaveManagerTest, SaveThatCannotWriteIsLoggedAndReportedAsAFailure)
{
    SaveManager::Create();
    // A folder where the file should be: nothing can be written there.
    manager().saveFile = dataDir().string();
    LogCapture log;
    EXPECT_TRUE(manager().Save());
    // The answer of Save does not cover the write itself. A caller that must know whether the
    // record reached the disk has to ask FlushSaves.
    EXPECT_FALSE(manager().FlushSaves());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't save the player record"));
}

TEST_F(SaveManagerTest, ReadReplacesTheRecordAndLeavesItOnFailure)
{
    SaveManager::Create();
    record().coins = 42;
    ASSERT_TRUE(manager().Save());
    // A value that is not saved, so that Read has to replace it with the stored 42.
    record().coins = 1;
    EXPECT_TRUE(manager().Read());
    EXPECT_EQ(record().coins, 42);

    // Ten bytes hold the length prefix and only the start of the text, so decoding fails. The 2
    // set next must survive, which shows that Read does not touch the record before it has a whole
    // new one.
    std::filesystem::resize_file(savePath(), 10);
    record().coins = 2;
    LogCapture log;
    EXPECT_FALSE(manager().Read());
    EXPECT_EQ(record().coins, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't read the player record"));
}

TEST_F(SaveManagerTest, AddCreatesTheStockAndSaves)
{
    SaveManager::Create();
    // Without an amount Add counts one, so this and the next call make 1 + 2 = 3.
    manager().Add(CollectableType::MAGNET);
    manager().Add(CollectableType::MAGNET, 2);
    manager().Add(CollectableType::INVINCIBILITY, 1);
    EXPECT_EQ(*record().consumables.Find(CollectableType::MAGNET), 3);

    // Nothing here calls Save, so the counts found after the restart show that Add saves by
    // itself.
    Restart();
    SaveManager::Create();
    // Find answers null for a key that is not there, so this must stop the test before the pointer
    // is followed.
    ASSERT_NE(record().consumables.Find(CollectableType::MAGNET), nullptr);
    EXPECT_EQ(*record().consumables.Find(CollectableType::MAGNET), 3);
    EXPECT_EQ(*record().consumables.Find(CollectableType::INVINCIBILITY), 1);
}

TEST_F(SaveManagerTest, ConsumeToZeroRemovesTheKeyFromTheStoredLists)
{
    SaveManager::Create();
    manager().Add(CollectableType::MAGNET, 2);
    manager().Add(CollectableType::MULTIPLIER, 1);

    // Each Consume takes one: 2 becomes 1, and the second call brings it to 0, where the key is
    // removed instead of being kept with a zero.
    manager().Consume(CollectableType::MAGNET);
    EXPECT_EQ(*record().consumables.Find(CollectableType::MAGNET), 1);
    manager().Consume(CollectableType::MAGNET);
    EXPECT_FALSE(record().consumables.ContainsKey(CollectableType::MAGNET));

    const std::string text = ReadFile(savePath());
    // Keys and values are stored as two lists matched by position, and enum keys as numbers.
    // MULTIPLIER, stored as 3, is the only key left, so a MAGNET entry remaining in either list
    // would break the match.
    EXPECT_NE(text.find(R"("consumables":{"keys":[3],"values":[1]})"), std::string::npos) << text;
}

TEST_F(SaveManagerTest, ConsumeWithoutStockChangesNothingAndDoesNotSave)
{
    SaveManager::Create();
    // Removed so that any save would show by bringing it back.
    WaitForSaves();
    std::filesystem::remove(savePath());
    manager().Consume(CollectableType::PREMIUM);
    EXPECT_EQ(record().consumables.Count(), 0u);
    EXPECT_FALSE(SaveFileExists());
}

TEST_F(SaveManagerTest, OwnedThingsAreAppendedWithoutSaving)
{
    SaveManager::Create();
    WaitForSaves();
    std::filesystem::remove(savePath());
    manager().AddCharacter("Bo");
    manager().AddTheme("moon");
    manager().AddAccessory("Bo:Hat");
    manager().AddVehicle("Rocket");
    EXPECT_THAT(record().characterList.characters, ElementsAre("Lumo", "Bo"));
    EXPECT_EQ(record().availableZonesList.availableZones.back(), "moon");
    EXPECT_THAT(record().characterVehiclesList.characterVehicles, ElementsAre("Kart", "Rocket"));
    EXPECT_TRUE(manager().HasAccessory("Bo:Hat"));
    EXPECT_TRUE(manager().HasAccessory("Lumo:Default"));
    EXPECT_FALSE(manager().HasAccessory("Bo:Cap"));
    // Unlike Add for consumables, these four calls change only the record in memory. The caller
    // has to save, or the new things are lost at the next start.
    EXPECT_FALSE(SaveFileExists());
}

// One insert into a high score table. The table must be given highest first. The place is the
// zero-based index the score would take, and it equals the size of the table when every entry is
// higher: 10 against 30 and 20 gives 2.
struct InsertCase
{
    const char* name;
    std::vector<int> table;
    int score;
    std::vector<int> expected;
    int place;
};

class HighscoreTest : public PersistenceTest, public testing::WithParamInterface<InsertCase>
{
};

TEST_P(HighscoreTest, InsertScoreKeepsTheTenBestHighestFirst)
{
    SaveManager::Create();
    const InsertCase& c = GetParam();
    // A reference to the record's own list, so it shows the result of InsertScore below without
    // being fetched again.
    auto& table = record().highscoreEntryList.highscores;
    for (int score : c.table)
    {
        table.push_back({"old", score});
    }
    // Asked before the insert, because afterwards the new score would be in the table and be
    // compared with itself.
    EXPECT_EQ(manager().GetScorePlace(c.score), c.place);
    manager().InsertScore(c.score, "new");

    std::vector<int> scores;
    for (const HighscoreEntry& entry : table)
    {
        scores.push_back(entry.score);
    }
    EXPECT_EQ(scores, c.expected);
    EXPECT_EQ(manager().GetHighestScore(), c.expected.empty() ? 0 : c.expected.front());
}

// The place counts the entries strictly above the score: 20 against 30, 20, 10 has only the 30
// above it, so it gets 1. In a full table 85 goes to index 2, behind 100 and 90, and the 11 at the
// end drops out to keep ten. A score of 5 gets place 10, past the last slot, so the table stays as
// it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighscoreTest,
    testing::Values(InsertCase{"EmptyTable", {}, 50, {50}, 0},
                    InsertCase{"GoesFirst", {30, 20}, 40, {40, 30, 20}, 0},
                    InsertCase{"GoesLast", {30, 20}, 10, {30, 20, 10}, 2},
                    InsertCase{"GoesBetween", {30, 20}, 25, {30, 25, 20}, 1},
                    InsertCase{"EqualGoesNextToEqual", {30, 20, 10}, 20, {30, 20, 20, 10}, 1},
                    InsertCase{"FullTableAllAbove",
                               {100, 90, 80, 70, 60, 50, 40, 30, 20, 11},
                               5,
                               {100, 90, 80, 70, 60, 50, 40, 30, 20, 11},
                               10},
                    InsertCase{"FullTableDropsTheLast",
                               {100, 90, 80, 70, 60, 50, 40, 30, 20, 11},
                               85,
                               {100, 90, 85, 80, 70, 60, 50, 40, 30, 20},
                               2}),
    [](const testing::TestParamInfo<InsertCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SaveManagerTest, InsertedScoresCarryTheName)
{
    SaveManager::Create();
    manager().InsertScore(70, "Ada");
    manager().InsertScore(90, "Bo");
    EXPECT_THAT(record().highscoreEntryList.highscores,
                ElementsAre(HighscoreEntry{"Bo", 90}, HighscoreEntry{"Ada", 70}));
    EXPECT_EQ(manager().GetHighestScore(), 90);
}

TEST_F(SaveManagerTest, SkinOfACarNeverSeenIsZeroAndSelectsSkinZero)
{
    SaveManager::Create();
    // Setting a skin for a vehicle also makes it the skin in use, as the next check shows.
    manager().SetSkinForVehicle("Rocket", 3);
    EXPECT_EQ(record().usedSkinVehicle, 3);
    EXPECT_EQ(manager().GetSkinSelectedPerVehicle("Rocket"), 3);
    EXPECT_EQ(record().usedSkinVehicle, 3);

    // GetSkinSelectedPerVehicle changes the record. For a vehicle without an entry it stores one
    // with skin 0 and makes 0 the skin in use, replacing the 3, so it can't be called just to
    // look.
    EXPECT_EQ(manager().GetSkinSelectedPerVehicle("Kart"), 0);
    EXPECT_EQ(record().usedSkinVehicle, 0);
    EXPECT_TRUE(record().vehicleSkinsSelectedPerVehicle.ContainsKey("Kart"));
}

TEST_F(SaveManagerTest, UnlockedStatsAreCreatedOnFirstUseAndStoredWithTheNextSave)
{
    SaveManager::Create();
    // The reference leads to the entry inside the record, not to a copy, so setting magnetBars
    // through it changes what the next call returns.
    PlayerDataCollections::UnlockedStats& kart = manager().GetUnlockedStats("Kart");
    EXPECT_EQ(kart, (PlayerDataCollections::UnlockedStats{"Kart", 0, 0, 0, 0}));
    kart.magnetBars = 2;
    EXPECT_EQ(manager().GetUnlockedStats("Kart").magnetBars, 2);
    EXPECT_EQ(record().serializableUnlockedStatsList.unlockedStatsList.size(), 1u);

    manager().SetUnlockedStats({"Kart", 1, 2, 3, 4});
    // Rocket has no entry, and SetUnlockedStats only replaces existing ones, so this call has no
    // effect and the list keeps its one element. GetUnlockedStats is the call that creates an
    // entry.
    manager().SetUnlockedStats({"Rocket", 9, 9, 9, 9});
    ASSERT_EQ(record().serializableUnlockedStatsList.unlockedStatsList.size(), 1u);
    ASSERT_TRUE(manager().Save());

    Restart();
    SaveManager::Create();
    EXPECT_THAT(record().serializableUnlockedStatsList.unlockedStatsList,
                ElementsAre(PlayerDataCollections::UnlockedStats{"Kart", 1, 2, 3, 4}));
}

TEST_F(SaveManagerTest, CheatsStartOffAndAreNeverStored)
{
    SaveManager::Create();
    EXPECT_FALSE(manager().playerCheats.invincible);
    manager().playerCheats.invincible = true;
    manager().playerCheats.hiddenUI = true;
    ASSERT_TRUE(manager().Save());
    // The stored text is plain JSON with member names, so a cheat that was saved would show up by
    // its name.
    EXPECT_EQ(ReadFile(savePath()).find("invincible"), std::string::npos);

    Restart();
    SaveManager::Create();
    EXPECT_FALSE(manager().playerCheats.invincible);
    EXPECT_FALSE(manager().playerCheats.hiddenUI);
}

TEST_F(SaveManagerTest, SumsIntoTheRecordStopAtTheTop)
{
    constexpr int k_Top = std::numeric_limits<int32_t>::max();
    SaveManager::Create();
    manager().Add(CollectableType::MAGNET, k_Top);
    // The plain sum, 2147483647 + 5, does not fit in 32 bits, so the stock must stay at the top
    // instead of wrapping to a negative number. The restart then shows that the largest value can
    // also be stored and read back.
    manager().Add(CollectableType::MAGNET, 5);
    EXPECT_EQ(*record().consumables.Find(CollectableType::MAGNET), k_Top);
    Restart();
    SaveManager::Create();
    EXPECT_EQ(*record().consumables.Find(CollectableType::MAGNET), k_Top);
}
