/*
 * Checks how the controller turns a locale into a language, and a key into a text of that
 * language. The static conversions are tested directly; the other tests go through the single
 * instance, which CreateFor from the shared fixture sets up for a given locale. That instance
 * keeps the language it was created with, so a test that goes through several locales resets the
 * engine before each one. The expected texts come from k_ExpectedTexts, and k_Languages ties each
 * locale to its enumerator and its column there.
 */
#include "ExpectedTexts.h"
#include "LocalizationTest.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/DeviceLocale.h"
#include "game/persistence/SingleRunMission.h"

#include <cstdlib>
#include <ostream>

using namespace localization_testing;

namespace
{
// One parameter of the language suite. The enumerator and the column are written out separately,
// so the test doesn't derive the column from the enum it is checking.
struct LanguageCase
{
    // Also becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores and wants no duplicates. "de_DE" works; "de_DE.UTF-8" would be rejected.
    const char* locale;
    LANGUAGE language;
    size_t column; // in k_ExpectedTexts
};

// Each column has to match the order of TextRow::texts. A wrong number compares one language with
// another's texts and fails on nearly all keys.
const LanguageCase k_Languages[] = {
    {"en_GB", LANGUAGE::en, 0}, {"it_IT", LANGUAGE::it, 1}, {"de_DE", LANGUAGE::de, 2},
    {"es_ES", LANGUAGE::es, 3}, {"fr_FR", LANGUAGE::fr, 4}, {"pt_BR", LANGUAGE::pt, 5},
    {"ms_MY", LANGUAGE::ms, 6}, {"id_ID", LANGUAGE::id, 7},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageCase. Without it, a failure would print the struct as raw bytes instead of, say, it_IT.
void PrintTo(const LanguageCase& language, std::ostream* out)
{
    *out << language.locale;
}

class LocalizationControllerTest : public LocalizationTest
{
};

// WithParamInterface adds GetParam() without being a test class itself, so the set-up still comes
// from LocalizationTest, as it does for the plain tests.
class LocalizationLanguageTest : public LocalizationTest, public testing::WithParamInterface<LanguageCase>
{
};
} // namespace

TEST_F(LocalizationControllerTest, KeysComeInTheirOrderWithTheirNames)
{
    const auto names = LocalizationController::KeyNames();
    // Must stop the test on a mismatch, because the loop below uses an index into names to read
    // k_ExpectedTexts and would run past its end if names were longer.
    ASSERT_EQ(names.size(), std::size(k_ExpectedTexts));
    // The count has to be exact: AKeyWithoutATextReadsAsTheMissingMarker uses it as the first
    // value that is no key.
    ASSERT_EQ(LocalizationController::k_KeyCount, static_cast<int>(std::size(k_ExpectedTexts)));
    for (size_t index = 0; index < names.size(); ++index)
    {
        EXPECT_EQ(names[index].first, k_ExpectedTexts[index].key);
        // Proves that the enumerators start at 0 and have no gaps, which the comparison of names
        // alone would not show.
        EXPECT_EQ(static_cast<size_t>(names[index].second), index) << names[index].first;
        // The way back from name to value has to agree with the list, so that a key named in
        // content reaches the same text as one named in code.
        EXPECT_EQ(LocalizationController::KeyFromName(names[index].first), names[index].second);
    }
    EXPECT_EQ(LocalizationController::KeyFromName("NOT_A_KEY"), std::nullopt);
    EXPECT_EQ(LocalizationController::KeyFromName("play"), std::nullopt) << "names are case-sensitive";
}

TEST_P(LocalizationLanguageTest, EveryKeyReadsAsWrittenForTheLanguage)
{
    const LanguageCase& language = GetParam();
    const LocalizationController& controller = CreateFor(language.locale);
    EXPECT_EQ(controller.currentLanguage, language.language);
    // The loop below visits expected keys and would not notice a surplus entry in the loaded
    // table; the size does.
    EXPECT_EQ(controller.localizations().size(), std::size(k_ExpectedTexts));
    for (const TextRow& row : k_ExpectedTexts)
    {
        const auto key = LocalizationController::KeyFromName(row.key);
        // An unknown name gives an empty optional, and reading through it in the next line would
        // be undefined, so the test ends here instead.
        ASSERT_TRUE(key.has_value()) << row.key;
        EXPECT_EQ(controller.GetLocalizedStringByKey(*key), row.texts[language.column]) << row.key;
    }
}

// The generator names each case after its locale, so a failure reads as .../fr_FR rather than
// .../4 and one language can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EightLanguages, LocalizationLanguageTest, testing::ValuesIn(k_Languages),
                         [](const testing::TestParamInfo<LanguageCase>& test)
                         { return std::string(test.param.locale); });

// Works on the expected table alone, without a controller. Together with the language suite, which
// ties the loaded texts to this table, it also covers what the game shows. A lost [#] would drop a
// number from a sentence, and a lost </color> would leave a colour tag open.
TEST_F(LocalizationControllerTest, SentencesKeepTheTagsEmojiAndTitleOfTheEnglishText)
{
    for (const TextRow& row : k_ExpectedTexts)
    {
        const std::string_view english = row.texts[0];
        for (std::string_view marker :
             {"<color=#FFA323>", "</color>", "🎉", "🏎", "🎁", "🌟", "Vroomly", "[#]"})
        {
            // Tests presence, not number or position, so a translation may move a tag within its
            // sentence. The comparison works both ways: a marker that stands in a translation but
            // not in English fails too.
            const bool inEnglish = english.find(marker) != std::string_view::npos;
            // Starts at 1 because column 0 is the English text that the others are measured
            // against.
            for (size_t column = 1; column < row.texts.size(); ++column)
            {
                EXPECT_EQ(row.texts[column].find(marker) != std::string_view::npos, inEnglish)
                    << row.key << " in column " << column << ": " << marker;
            }
        }
    }
}

// The region doesn't matter: pt_BR and pt_PT both give Portuguese, and es_MX gives Spanish. A
// language without a table, such as ja_JP, and locales that name no language, such as C, end in
// English.
TEST_F(LocalizationControllerTest, TheLocaleDecidesTheLanguageByItsLanguageCode)
{
    const std::pair<const char*, LANGUAGE> cases[] = {
        {"it_IT", LANGUAGE::it},       {"en_GB", LANGUAGE::en},
        {"pt_BR", LANGUAGE::pt},       {"pt_PT", LANGUAGE::pt},
        {"ms_MY", LANGUAGE::ms},       {"id_ID", LANGUAGE::id},
        {"de_AT", LANGUAGE::de},       {"es_MX", LANGUAGE::es},
        {"fr_CA", LANGUAGE::fr},       {"ja_JP", LANGUAGE::en},
        {"nl_NL", LANGUAGE::en},       {"in_ID", LANGUAGE::en}, // the old Indonesian code
        {"de_DE.UTF-8", LANGUAGE::de}, {"C", LANGUAGE::en},
        {"POSIX", LANGUAGE::en},
    };
    for (const auto& [locale, language] : cases)
    {
        // Drops the instance of the previous round. Otherwise the next request would get the
        // existing controller, still in the earlier language.
        engine::Engine::Reset();
        EXPECT_EQ(CreateFor(locale).currentLanguage, language) << locale;
    }
}

// The codes are searched for anywhere in the text, and the first code in the test order that
// occurs wins, not the one that stands first in the text. "it_en" gives English because en is
// tried before it, "id_pt" gives Portuguese because pt is tried before id, and "xx_id" still finds
// id at the end. Capitals don't match, so "IT_IT" finds nothing.
TEST_F(LocalizationControllerTest, TheConversionTestsTheCodesInOrderAndCaseSensitively)
{
    const std::pair<const char*, LANGUAGE> cases[] = {
        {"", LANGUAGE::UNSOPPORTED},      {"ja_JP", LANGUAGE::UNSOPPORTED}, {"in_ID", LANGUAGE::UNSOPPORTED},
        {"IT_IT", LANGUAGE::UNSOPPORTED}, {"de_DE", LANGUAGE::de},          {"it_en", LANGUAGE::en},
        {"id_pt", LANGUAGE::pt},          {"ms_MY", LANGUAGE::ms},          {"xx_id", LANGUAGE::id},
    };
    for (const auto& [text, language] : cases)
    {
        EXPECT_EQ(LocalizationController::ConvertFromTextToLanguage(text), language) << '"' << text << '"';
    }
    // The conversion reports an unknown language as its own value, and the step to English comes
    // later: ja_JP is UNSOPPORTED above, yet a controller created for it has en as its language.
    EXPECT_EQ(LocalizationController::LocalizationsFor(LANGUAGE::UNSOPPORTED),
              LocalizationController::LocalizationsFor(LANGUAGE::en));
}

TEST_F(LocalizationControllerTest, TheEnvironmentsLocaleChoosesWithoutAnOverride)
{
    // The pointer is only compared with null after this, since setenv may invalidate what it
    // points to; the text itself is copied into previous first. Null is kept apart from an empty
    // value so that a variable that was unset is unset again, not left empty.
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // An override would take the place of the environment, and the test would then not reach
    // LC_ALL at all.
    engine::DeviceLocale::ClearOverride();
    // The language is fixed when the instance is created, so it is copied out here and the
    // variable can be restored before the check.
    const LANGUAGE language = LocalizationController::Instance()->currentLanguage;
    if (saved != nullptr)
    {
        ::setenv("LC_ALL", previous.c_str(), 1);
    }
    else
    {
        ::unsetenv("LC_ALL");
    }
    EXPECT_EQ(language, LANGUAGE::fr);
}

TEST_F(LocalizationControllerTest, ThePlaceholderFormReplacesTheMarker)
{
    // Values carry their own leading space, since the texts have none before the marker:
    // "Collect[#]" with " 500" becomes "Collect 500".
    const LocalizationController& english = CreateFor("en_US");
    EXPECT_EQ(english.GetLocalizedStringByKey(LOCALIZED_STRINGS::MISSION_COIN, " 500"), "Collect 500");
    EXPECT_EQ(english.GetLocalizedStringByKey(LOCALIZED_STRINGS::DAILY_DAY, " 3"), "Day 3");
    // An empty value still counts as a value: the marker goes and nothing takes its place.
    EXPECT_EQ(english.GetLocalizedStringByKey(LOCALIZED_STRINGS::MISSION_RUN, ""), "Run for");
    EXPECT_EQ(english.GetLocalizedStringByKey(LOCALIZED_STRINGS::PLAY, " 7"), "PLAY")
        << "no marker, no change";
    // Replacing until no marker is left would never end here, because each insertion brings in two
    // new ones.
    EXPECT_EQ(english.GetLocalizedStringByKey(LOCALIZED_STRINGS::MISSION_SLIDE, "[#][#]"), "Slide for[#][#]")
        << "a value holding the marker is inserted once, not replaced again";
    // Without a value the marker stays in the text, so a caller that leaves it out gets "Run
    // for[#]" to display.
    EXPECT_EQ(english.GetLocalizedStringByKey(LOCALIZED_STRINGS::MISSION_RUN),
              std::string("Run for") + std::string(LocalizationController::PLACEHOLDER_STRING));
}

TEST_F(LocalizationControllerTest, AKeyWithoutATextReadsAsTheMissingMarker)
{
    const LocalizationController& german = CreateFor("de_DE");
    // Keys run from 0 to k_KeyCount - 1, so this is the first value with no entry in any table.
    const auto unknown = static_cast<LOCALIZED_STRINGS>(LocalizationController::k_KeyCount);
    EXPECT_EQ(german.GetLocalizedStringByKey(unknown), "###");
    // The missing marker comes back unchanged, without the value attached, so both forms of the
    // lookup can be recognised by the same text.
    EXPECT_EQ(german.GetLocalizedStringByKey(unknown, " 5"), "###");
    EXPECT_EQ(german.GetLocalizedStringByKey(LOCALIZED_STRINGS::PLAY), "SPIELEN");
}

TEST_F(LocalizationControllerTest, AKeyALanguageLacksReadsInEnglish)
{
    // The input has a single entry. The result must have all keys, with English filling the gaps
    // and "GIOCA" not overwritten by the English "PLAY".
    const LocalizationController::Localizations partial =
        LocalizationController::WithEnglishFallback({{LOCALIZED_STRINGS::PLAY, "GIOCA"}});
    EXPECT_EQ(partial.size(), std::size(k_ExpectedTexts));
    EXPECT_EQ(partial.at(LOCALIZED_STRINGS::PLAY), "GIOCA");
    EXPECT_EQ(partial.at(LOCALIZED_STRINGS::QUIT_TITLE), "QUIT");
    EXPECT_EQ(partial.at(LOCALIZED_STRINGS::NO_AD_BODY), "No video available, try again later!");
}

TEST_F(LocalizationControllerTest, TheFirstRequestCreatesOneInstanceWithItsTableLoaded)
{
    engine::DeviceLocale::SetOverride("ms_MY");
    LocalizationController* first = LocalizationController::Instance();
    // No Step() comes before this, so the table has to be loaded inside Instance() and not in a
    // later frame; other objects may ask for texts as they start.
    EXPECT_EQ(first->GetLocalizedStringByKey(LOCALIZED_STRINGS::DAILY_DAY, " 3"), "Hari 3")
        << "loaded at once";
    EXPECT_EQ(LocalizationController::Instance(), first);
    EXPECT_EQ(first->gameObject().name(), "LocalizationController");

    // A copy in a scene destroys itself: the language of the first stays.
    engine::DeviceLocale::SetOverride("it_IT");
    engine::GameObject::Create("Second")->AddComponent<LocalizationController>();
    // Removal takes effect as frames pass, so the copy is given two before the objects are
    // counted.
    Step(2);
    EXPECT_EQ(LocalizationController::Instance(), first);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<LocalizationController>().size(), 1u);
    // The override already says it_IT, so a copy that took over or reloaded the table would show
    // up here as Italian.
    EXPECT_EQ(first->currentLanguage, LANGUAGE::ms);
}

TEST_F(LocalizationControllerTest, MissionsDescribeThemselvesInTheLanguage)
{
    // The returned reference isn't needed: the mission gets its text from the shared instance,
    // which has to exist in German by then.
    CreateFor("de_DE");
    SingleRunMission mission;
    mission.Created();
    const std::string text = mission.GetMissionDesc();
    EXPECT_TRUE(text.starts_with("Renne für ")) << text;
    // The expected number is taken from the mission after Created(), so the test holds for
    // whatever target it has. The value is cut to a whole number and follows a space: with a max
    // of 500 the text would be "Renne für 500".
    EXPECT_EQ(text, "Renne für " + std::to_string(static_cast<int>(mission.max)));
}
