/*
 * Pins the text form of the player record in both directions. A golden file fixes the exact bytes,
 * and the remaining tests feed small JSON texts to FromJson and check how it treats what it can't
 * take as it stands. There are three outcomes: a member of the wrong type takes a new player's
 * value, a number below its range is raised or a stock removed, and text whose structure, dates or
 * key lists are broken raises SaveFormatError. The first two are logged and the rest of the record
 * is kept. Tests that depend on a new player's dates use the fixture with the fixed clock.
 */
#include "PersistenceTest.h"

#include "engine/core/Log.h"
#include "game/persistence/PlayerDataSerializer.h"
#include "game/persistence/SaveFormatError.h"
#include "game/persistence/SingleRunMission.h"

#include <gmock/gmock.h>

using namespace persistence_testing;
using engine::LogCapture;
using engine::LogLevel;
using testing::ElementsAre;

namespace
{
// The record that tests/fixtures/save/golden.bin holds.
PlayerData GoldenRecord()
{
    // Has to change together with the golden file. Neighbouring numbers differ, so two members
    // written in each other's place would show.
    PlayerData data;
    data.coins = 1234;
    data.premium = 56;
    data.usedCharacter = 1;
    data.usedAccessory = 2;
    data.usedVehicle = 3;
    data.usedSkinVehicle = 1;
    data.rank = 4;
    data.lastDailyRewardPercentageCap = 40;
    data.multiplier = 3;
    data.coinMultiplier = 2;
    data.isMusicOn = true;
    data.isSoundOn = false;
    // The name has a two-byte UTF-8 letter and quotation marks, so the golden file also covers
    // text outside ASCII and escaping.
    data.previousName = "Zo\xC3\xAB \"Z\"";
    // Fractions of a second in memory are not written.
    data.serializableLastDayDailyCollected.dateTime = engine::DateTime(2025, 6, 13, 18, 45, 0, 999999);
    data.serializableLastDayFreePowerupShown.dateTime = engine::DateTime(2024, 1, 2, 3, 4, 5);
    data.serializableDailyRewardDate.dateTime = engine::DateTime(2025, 6, 10);
    data.ftueLevel = FTUE_LEVEL::GAME_STARTED;
    data.characterList.characters = {"Lumo", "Bo"};
    data.characterAccessoriesList.characterAccessories = {"Lumo:Default", "Bo:Hat"};
    data.characterVehiclesList.characterVehicles = {"Kart", "Rocket"};
    data.availableZonesList.availableZones = {"tutorial", "toy", "space", "beach", "japan"};
    data.vehicleAccessoriesOwnedList.vehicleAccessoriesOwned = {"Rocket"};
    data.vehicleSkinsOwnedList.vehicleSkinsOwned = {"Kart:1", "Rocket:2"};
    // Held in memory but absent from the file: the writer has to leave missions out, which a
    // record without any could not show.
    data.MissionBaseList.missions.push_back(std::make_unique<SingleRunMission>());
    data.highscoreEntryList.highscores = {{"Bo", 900}, {"Lumo", 450}};
    data.claimedDailyReward = {true, true, false, false, false};
    // Stored as a list of keys and a list of values, in the order of insertion, so swapping these
    // two calls would change the bytes.
    data.vehicleSkinsSelectedPerVehicle.Set("Kart", 1);
    data.vehicleSkinsSelectedPerVehicle.Set("Rocket", 2);
    data.consumables.Set(CollectableType::MAGNET, 3);
    data.consumables.Set(CollectableType::INVINCIBILITY, 1);
    data.serializableUnlockedStatsList.unlockedStatsList = {{"Kart", 1, 0, 2, 3}};
    return data;
}

std::string GoldenText()
{
    // If the fixture can't be read or decoded this gives an empty text, which FromJson refuses as
    // invalid JSON, so a missing fixture can't pass for an empty record.
    std::string error;
    return SaveFile::Decode(ReadFile(FixturePath("golden.bin")), error).value_or("");
}
} // namespace

TEST(PlayerDataSerializer, WritesTheGoldenFileByteForByte)
{
    PlayerData data = GoldenRecord();
    const std::string written = SaveFile::Encode(PlayerDataSerializer::ToJson(data));
    const std::string golden = ReadFile(FixturePath("golden.bin"));
    // ReadFile gives an empty string on failure. Checking that first tells a missing fixture from
    // a changed format.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
}

TEST(PlayerDataSerializer, ReadsTheGoldenFileBackToTheSameRecord)
{
    PlayerData data = PlayerDataSerializer::FromJson(GoldenText());
    EXPECT_EQ(data.coins, 1234);
    EXPECT_EQ(data.premium, 56);
    EXPECT_EQ(data.usedVehicle, 3);
    EXPECT_EQ(data.lastDailyRewardPercentageCap, 40);
    EXPECT_EQ(data.coinMultiplier, 2);
    EXPECT_TRUE(data.isMusicOn);
    EXPECT_FALSE(data.isSoundOn);
    EXPECT_EQ(data.previousName, "Zo\xC3\xAB \"Z\"");
    // The record held 999,999 microseconds more; they are cut off and not rounded up to the next
    // second.
    EXPECT_EQ(data.serializableLastDayDailyCollected.dateTime, engine::DateTime(2025, 6, 13, 18, 45, 0));
    // GoldenRecord never sets this date, so the unset value has to survive being written and read
    // as well.
    EXPECT_EQ(data.serializableDailyShopReward.dateTime, engine::DateTime::MinValue());
    EXPECT_EQ(data.ftueLevel, FTUE_LEVEL::GAME_STARTED);
    EXPECT_THAT(data.vehicleSkinsOwnedList.vehicleSkinsOwned, ElementsAre("Kart:1", "Rocket:2"));
    // The one member that differs from GoldenRecord, which holds a mission.
    EXPECT_TRUE(data.MissionBaseList.missions.empty());
    EXPECT_THAT(data.highscoreEntryList.highscores,
                ElementsAre(HighscoreEntry{"Bo", 900}, HighscoreEntry{"Lumo", 450}));
    EXPECT_THAT(data.claimedDailyReward, ElementsAre(true, true, false, false, false));
    EXPECT_EQ(*data.vehicleSkinsSelectedPerVehicle.Find("Rocket"), 2);
    EXPECT_EQ(*data.consumables.Find(CollectableType::MAGNET), 3);
    EXPECT_EQ(*data.consumables.Find(CollectableType::INVINCIBILITY), 1);
    EXPECT_THAT(data.serializableUnlockedStatsList.unlockedStatsList,
                ElementsAre(PlayerDataCollections::UnlockedStats{"Kart", 1, 0, 2, 3}));

    // Written back, it is the same text.
    EXPECT_EQ(PlayerDataSerializer::ToJson(data), GoldenText());
}

TEST(PlayerDataSerializer, AFreshRecordHasOnlyNeutralValues)
{
    PlayerData data;
    const std::string text = PlayerDataSerializer::ToJson(data);
    // rfind with position 0 can match only at the very start, so this checks what the text begins
    // with.
    EXPECT_EQ(text.rfind(R"({"coins":0,"premium":0,)", 0), 0u) << text;
    // The multipliers start at 1, since 0 would wipe out whatever they multiply. These are the
    // values of a bare PlayerData; a new player's differ, with music and sound on.
    EXPECT_NE(
        text.find(
            R"("multiplier":1,"coinMultiplier":1,"isMusicOn":false,"isSoundOn":false,"previousName":"")"),
        std::string::npos);
    EXPECT_NE(text.find(R"("serializableDailyShopReward":{"dateString":"0001-01-01 00:00:00"})"),
              std::string::npos);
    // The literals join into one text, so this checks the order of the members too. An empty list
    // is still written as a list, while the missions are written as an empty object.
    EXPECT_NE(text.find(R"("MissionBaseList":{},"highscoreEntryList":{"highscores":[]},)"
                        R"("claimedDailyReward":[false,false,false,false,false],)"
                        R"("vehicleSkinsSelectedPerVehicle":{"keys":[],"values":[]})"),
              std::string::npos);
}

// Needs the fixed clock, because a new record's reward date is taken from the current day.
class PlayerDataReadingTest : public PersistenceTest
{
};

// A file of an older version lacks members: they take a new player's values, not the type's zero.
TEST_F(PlayerDataReadingTest, AcceptsAnyOrderIgnoresUnknownMembersAndGivesMissingOnesANewRecordsValues)
{
    // The members come in another order than the writer's, and the unknown ones stand both at the
    // top level and inside characterList, where the list beside them must still be read.
    PlayerData data = PlayerDataSerializer::FromJson(
        R"({"somethingNew":[1,{"a":2}],"premium":9,"characterList":{"characters":["Bo"],"extra":1},"coins":5})");
    EXPECT_EQ(data.coins, 5);
    EXPECT_EQ(data.premium, 9);
    // The list holds just what the file gave; nothing of a new record's list is mixed in.
    EXPECT_THAT(data.characterList.characters, ElementsAre("Bo"));
    EXPECT_EQ(data.multiplier, 1);
    EXPECT_TRUE(data.isMusicOn);
    EXPECT_TRUE(data.isSoundOn);
    EXPECT_THAT(data.characterAccessoriesList.characterAccessories, ElementsAre("Lumo:Default"));
    EXPECT_THAT(data.characterVehiclesList.characterVehicles, ElementsAre("Kart"));
    EXPECT_EQ(data.availableZonesList.availableZones.size(), 5u);
    EXPECT_EQ(data.previousName, "Lumo");
    EXPECT_EQ(data.lastDailyRewardPercentageCap, -1);
    EXPECT_THAT(data.claimedDailyReward, ElementsAre(false, false, false, false, false));
    // The fixed clock says 9:30:15 on 14 June 2025; a new record keeps the day at midnight.
    EXPECT_EQ(data.serializableDailyRewardDate.dateTime, engine::DateTime(2025, 6, 14));
    EXPECT_TRUE(data.MissionBaseList.missions.empty());
}

// `text` is a single member without the surrounding braces, since the test puts it into a larger
// object. `message` names the member by its full path, down to the list index.
struct WrongFormMember
{
    const char* name;
    const char* text;
    const char* message;
};

class WrongFormMemberTest : public PersistenceTest, public testing::WithParamInterface<WrongFormMember>
{
};

// The member is reported and takes a new player's value; the rest of the file still counts.
TEST_P(WrongFormMemberTest, IsReportedAndTakesANewRecordsValue)
{
    LogCapture log;
    const std::string text = std::string(R"({"premium":77,"usedVehicle":2,)") + GetParam().text + "}";
    const PlayerData data = PlayerDataSerializer::FromJson(text);
    // The text gives nothing but two good members and the wrong one, so each member compared with
    // `fresh` must match it, whichever case is running.
    const PlayerData fresh = PlayerData::NewPlayer();
    EXPECT_EQ(data.premium, 77);
    EXPECT_EQ(data.usedVehicle, 2);
    EXPECT_EQ(data.coins, fresh.coins);
    EXPECT_EQ(data.rank, fresh.rank);
    EXPECT_EQ(data.isMusicOn, fresh.isMusicOn);
    EXPECT_EQ(data.characterList.characters, fresh.characterList.characters);
    EXPECT_EQ(data.highscoreEntryList.highscores, fresh.highscoreEntryList.highscores);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message)) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keeps a new record's value"));
}

// The two size cases are one step outside the 32-bit range, which ends at 2147483647 and
// -2147483648. In the last case a single bad score costs the whole highscore list, which falls
// back to a new record's.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongFormMemberTest,
    testing::Values(
        WrongFormMember{"StringForInteger", R"("coins":"1")", "'coins' is not a 32-bit integer"},
        WrongFormMember{"FractionForInteger", R"("coins":1.5)", "'coins' is not a 32-bit integer"},
        WrongFormMember{"TooLarge", R"("coins":2147483648)", "'coins' is not a 32-bit integer"},
        WrongFormMember{"TooSmall", R"("rank":-2147483649)", "'rank' is not a 32-bit integer"},
        WrongFormMember{"NumberForBool", R"("isMusicOn":1)", "'isMusicOn' is not true or false"},
        WrongFormMember{"ListNotAnArray", R"("characterList":{"characters":"Lumo"})",
                        "'characterList.characters' is not an array"},
        WrongFormMember{"BadListEntry", R"("highscoreEntryList":{"highscores":[{"name":"a","score":"b"}]})",
                        "'highscoreEntryList.highscores[0].score' is not a 32-bit integer"}),
    [](const testing::TestParamInfo<WrongFormMember>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PlayerDataSerializer, StoredMissionsAreIgnored)
{
    PlayerData data = PlayerDataSerializer::FromJson(R"({"MissionBaseList":{"missions":[{"max":100}]}})");
    EXPECT_TRUE(data.MissionBaseList.missions.empty());
}

// A text that has to be refused as a whole, unlike WrongFormMember, where one member is given up
// and the rest is kept.
struct UnreadableText
{
    const char* name;
    const char* text;
    const char* message;
};

class UnreadableTextTest : public testing::TestWithParam<UnreadableText>
{
};

// "DEEP" stands for a value nested 100,000 levels deep followed by two more members: building its tree
// copies it recursively as the object grows, which overflowed the stack.
std::string TextOf(const UnreadableText& param)
{
    // Made into a string first, as comparing two char pointers would compare addresses and not the
    // text.
    if (std::string(param.text) != "DEEP")
    {
        return param.text;
    }
    constexpr int k_Levels = 100000;
    return R"({"coins":1,"a":)" + std::string(k_Levels, '[') + std::string(k_Levels, ']') +
           R"(,"b":2,"c":3})";
}

TEST_P(UnreadableTextTest, RaisesAFormatErrorNamingTheProblem)
{
    // Caught by hand because the message is checked too. A normal return reaches FAIL, and an
    // exception of another type leaves the test and is reported as a failure.
    try
    {
        PlayerDataSerializer::FromJson(TextOf(GetParam()));
        FAIL() << "no error for " << GetParam().text;
    }
    catch (const SaveFormatError& error)
    {
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().message));
    }
}

// The date fails for its one-digit month and day. The key and value lists are matched by position,
// so 3 keys with 1 value can't be paired, and a repeated key would leave two values for one entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableTextTest,
    testing::Values(
        UnreadableText{"Empty", "", "not valid JSON"},
        UnreadableText{"Trailing", R"({"coins":1} x)", "not valid JSON"},
        UnreadableText{"NotAnObject", "[]", "'record' is not an object"},
        UnreadableText{"NestedTooDeeply", "DEEP", "nested deeper than 100 levels"},
        UnreadableText{"DateText", R"({"serializableDailyRewardDate":{"dateString":"2025-6-1 00:00:00"}})",
                       "does not match yyyy-MM-dd HH:mm:ss"},
        UnreadableText{
            "Mismatched", R"({"consumables":{"keys":[1,2,3],"values":[1]}})",
            "there are 3 keys and 1 values after deserialization. Make sure that both key and value types "
            "are serializable."},
        UnreadableText{"RepeatedKey", R"({"consumables":{"keys":[2,2],"values":[1,1]}})",
                       "the key 2 appears more than once"}),
    [](const testing::TestParamInfo<UnreadableText>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PlayerDataSerializer, LargeValuesRoundTrip)
{
    PlayerData data;
    // The largest 32-bit integer. Passing it through a float on the way would round it to
    // 2147483648, which no longer fits.
    data.coins = 2147483647;
    data.multiplier = 2147483647;
    data.rank = 2147483647;
    const PlayerData back = PlayerDataSerializer::FromJson(PlayerDataSerializer::ToJson(data));
    EXPECT_EQ(back.coins, 2147483647);
    EXPECT_EQ(back.multiplier, 2147483647);
    EXPECT_EQ(back.rank, 2147483647);
}

// `field` points to the member of PlayerData under test, so one test body serves them all.
// `member` is its name in the file and the log, and also names the test.
struct BelowRange
{
    const char* member;
    const char* text;
    int32_t PlayerData::*field;
    int32_t raisedTo;
};

class ValueBelowTheGamesRangeTest : public testing::TestWithParam<BelowRange>
{
};

// A negative coin multiplier would take coins away with every pick-up, a negative balance never recovers.
TEST_P(ValueBelowTheGamesRangeTest, IsRaisedToTheLeastTheGameUsesAndLogged)
{
    LogCapture log;
    const PlayerData data = PlayerDataSerializer::FromJson(std::string("{") + GetParam().text + "}");
    EXPECT_EQ(data.*GetParam().field, GetParam().raisedTo);
    // Looks for the start of the message, such as "'coins' was ", so the wording after it is free
    // to change.
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + GetParam().member + "' was "));
}

// The least value differs: 0 for balances and rank, 1 for the multipliers and -1 for the reward
// cap, which is also its value in a new record. The premium case uses the smallest 32-bit integer,
// which passes the type check and so reaches the range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueBelowTheGamesRangeTest,
    testing::Values(BelowRange{"coins", R"("coins":-5)", &PlayerData::coins, 0},
                    BelowRange{"premium", R"("premium":-2147483648)", &PlayerData::premium, 0},
                    BelowRange{"rank", R"("rank":-1)", &PlayerData::rank, 0},
                    BelowRange{"multiplier", R"("multiplier":0)", &PlayerData::multiplier, 1},
                    BelowRange{"coinMultiplier", R"("coinMultiplier":-3)", &PlayerData::coinMultiplier, 1},
                    BelowRange{"lastDailyRewardPercentageCap", R"("lastDailyRewardPercentageCap":-9)",
                               &PlayerData::lastDailyRewardPercentageCap, -1}),
    [](const testing::TestParamInfo<BelowRange>& caseInfo) { return std::string(caseInfo.param.member); });

TEST(PlayerDataSerializer, ANegativeStockIsRemoved)
{
    LogCapture log;
    // Keys and values pair by position: kind 2, the magnet, has -4, and kind 3, the multiplier,
    // has 2. The bad entry disappears altogether, where a plain number would be raised to its
    // least value, and its neighbour is untouched.
    const PlayerData data =
        PlayerDataSerializer::FromJson(R"({"consumables":{"keys":[2,3],"values":[-4,2]}})");
    EXPECT_FALSE(data.consumables.ContainsKey(CollectableType::MAGNET));
    EXPECT_EQ(*data.consumables.Find(CollectableType::MULTIPLIER), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the stock of power-up kind 2 was -4"));
}

TEST(PlayerDataSerializer, ANameThatIsNotUtf8IsWrittenWithReplacementCharacters)
{
    PlayerData data;
    // The byte FF never occurs in UTF-8. It is written as the replacement character U+FFFD, the
    // bytes EF BF BD, so a damaged name can't keep the record from being saved and read again.
    data.previousName = "A\xFF";
    const PlayerData back = PlayerDataSerializer::FromJson(PlayerDataSerializer::ToJson(data));
    EXPECT_EQ(back.previousName, "A\xEF\xBF\xBD");
}
