/*
 * Checks the component that writes a localized text into a label, first with objects built in code
 * and then with objects read from a JSON asset bundle. In both cases the component's fields are
 * filled before the first Step(), since it reads them and sets the text when its object starts,
 * and it doesn't touch the label after that. With concatenation on, the text the label already
 * shows becomes the value for the marker; otherwise it is replaced. The bundle tests write their
 * content to a temporary directory, load it, and check both the resulting fields and the errors
 * logged.
 */
#include "LocalizationTest.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationAssetFactories.h"
#include "game/localization/LocalizationElementController.h"

#include <fstream>

using namespace localization_testing;
using Format = LocalizationElementController::SUPPORTED_FORMATS;

namespace
{
class LocalizationElementControllerTest : public LocalizationTest
{
protected:
    // A label showing `authored`, localized by a controller on the label's parent.
    static engine::Text* Label(LOCALIZED_STRINGS key, const std::string& authored, bool concat = false,
                               Format format = Format::TEXT)
    {
        // The localizer goes on the holder and the Text on its child, so these tests depend on the
        // component searching below its own object. The bundle test covers the other case, with
        // both on one object.
        engine::RectTransform* holder = engine::RectTransform::Create("Holder");
        engine::RectTransform* child = engine::RectTransform::Create("Label", &holder->transform());
        auto* text = child->gameObject().AddComponent<engine::Text>();
        text->SetText(authored);
        auto* element = holder->gameObject().AddComponent<LocalizationElementController>();
        // Set after AddComponent, which is early enough because nothing is localized until the
        // next Step().
        element->localizationKey = key;
        element->concatPlaceholder = concat;
        element->targetFormat = format;
        return text;
    }
};
} // namespace

TEST_F(LocalizationElementControllerTest, TheLabelShowsTheKeysTextOnceItStarts)
{
    engine::DeviceLocale::SetOverride("de_DE");
    engine::Text* label = Label(LOCALIZED_STRINGS::QUIT_BODY, "authored");
    EXPECT_EQ(label->text(), "authored") << "not before the object starts";
    Step();
    EXPECT_EQ(label->text(), "MÖCHTEST DU WIRKLICH AUFHÖREN?");
    EXPECT_EQ(LocalizationController::Instance()->currentLanguage, LANGUAGE::de)
        << "a label starting first creates the controller";

    // Screens may set their own text after the start. If the component wrote in each frame, this
    // text would be gone after the three steps.
    label->SetText("changed by the screen");
    Step(3);
    EXPECT_EQ(label->text(), "changed by the screen") << "localized once";
}

TEST_F(LocalizationElementControllerTest, ConcatPlaceholderPutsTheAuthoredTextAtTheMarker)
{
    const std::pair<const char*, const char*> cases[] = {{"en_US", "Day 3"}, {"ms_MY", "Hari 3"}};
    for (const auto& [locale, expected] : cases)
    {
        // A fresh engine for each locale; the controller from the first round would otherwise keep
        // serving English to the Malay one.
        engine::Engine::Reset();
        engine::DeviceLocale::SetOverride(locale);
        // The authored " 3" is the value and brings the space: "Day[#]" becomes "Day 3", and
        // "Hari[#]" becomes "Hari 3".
        engine::Text* concatenated = Label(LOCALIZED_STRINGS::DAILY_DAY, " 3", true);
        engine::Text* plain = Label(LOCALIZED_STRINGS::DAILY_DAY, " 3", false);
        Step();
        EXPECT_EQ(concatenated->text(), expected) << locale;
        // Without concatenation the authored " 3" is discarded and the marker stays visible, as in
        // "Day[#]".
        EXPECT_EQ(plain->text(),
                  LocalizationController::Instance()->GetLocalizedStringByKey(LOCALIZED_STRINGS::DAILY_DAY))
            << locale;
    }
}

TEST_F(LocalizationElementControllerTest, BothFormatsLocalizeTheTextComponentAndKeepItsTags)
{
    CreateFor("pt_PT");
    engine::Text* rich = Label(LOCALIZED_STRINGS::PRIVACY_LINK, "", false, Format::RICHTEXT);
    engine::Text* plain = Label(LOCALIZED_STRINGS::NO, "", false, Format::TEXT);
    Step();
    // The colour tag has to reach the component as written, since the label is what interprets it;
    // escaping or stripping it would lose the highlight.
    EXPECT_EQ(rich->text(), "Saiba mais na nossa <color=#FFA323>Política de Privacidade</color>.");
    EXPECT_EQ(plain->text(), "NÃO");
}

TEST_F(LocalizationElementControllerTest, AnObjectWithoutTextIsLeftAlone)
{
    // Created before the steps so that it catches whatever they log; a localizer with no label
    // must stay silent rather than report an error.
    engine::LogCapture log;
    engine::GameObject::Create("Empty")->AddComponent<LocalizationElementController>();
    Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LocalizationElementControllerTest, AFormatOutsideTheTwoIsReportedAndChangesNothing)
{
    engine::LogCapture log;
    // 7 is neither TEXT nor RICHTEXT, so the choice of format falls to its default branch, which
    // logs and leaves the label as it was.
    engine::Text* label = Label(LOCALIZED_STRINGS::PLAY, "authored", false, static_cast<Format>(7));
    Step();
    EXPECT_EQ(label->text(), "authored");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocalizationElementController switch defaulted"));
}

// Adds a content directory and the registered factory to the shared fixture, so that a component
// named in JSON can be built.
class LocalizationAssetTest : public LocalizationTest
{
protected:
    void SetUp() override
    {
        LocalizationTest::SetUp();
        // Both tests load a bundle called "screens" with different assets, so bundles loaded
        // earlier are dropped before the location moves to this test's directory.
        engine::AssetBundleManager::UnloadAllAssetBundles();
        engine::AssetBundleManager::SetBaseLocation(m_Content.path().string() + "/");
        LocalizationAssetFactories::Register();
    }

    void TearDown() override
    {
        // Undoes the set-up in reverse: the bundles go while the engine set up by the base fixture
        // is still there.
        engine::AssetBundleManager::UnloadAllAssetBundles();
        LocalizationTest::TearDown();
    }

    // Takes the inside of the "assets" object, that is, comma-separated "Name": {...} pairs
    // without outer braces, and wraps them into a complete document.
    const engine::AssetBundle& Load(const std::string& assets)
    {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the next line reads it. A named stream would still be open
        // then, and the loader could see an empty file.
        std::ofstream(m_Content.path() / "screens.json") << R"({"assets": {)" << assets << "}}";
        return engine::AssetBundleManager::LoadAssetBundleImmediately("screens");
    }

    // As a member it lasts beyond TearDown(), so the directory is still there while the bundles
    // are unloaded.
    testing_support::TempDir m_Content;
};

TEST_F(LocalizationAssetTest, ContentNamesTheKeyTheFormatAndTheConcatenation)
{
    engine::LogCapture log;
    // "Day" sets every field and "Quit" just the key, which together show what is read from
    // content and what falls back to a default.
    const engine::AssetBundle& bundle = Load(R"(
      "Day": {"components": [{"component": "LocalizationElementController", "localizationKey": "DAILY_DAY",
                              "targetFormat": "RICHTEXT", "concatPlaceholder": true}]},
      "Quit": {"components": [{"component": "LocalizationElementController", "localizationKey": "QUIT_TITLE"}]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    const auto* day = bundle.LoadAsset("Day")->GetComponent<LocalizationElementController>();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->localizationKey, LOCALIZED_STRINGS::DAILY_DAY);
    EXPECT_EQ(day->targetFormat, Format::RICHTEXT);
    EXPECT_TRUE(day->concatPlaceholder);
    const auto* quit = bundle.LoadAsset("Quit")->GetComponent<LocalizationElementController>();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->localizationKey, LOCALIZED_STRINGS::QUIT_TITLE);
    // Left out in the content, so the defaults apply: plain TEXT and no concatenation.
    EXPECT_EQ(quit->targetFormat, Format::TEXT);
    EXPECT_FALSE(quit->concatPlaceholder);

    CreateFor("es_ES");
    // The loaded asset serves as a template. The copy has to carry over the key, the format and
    // the concatenation flag, or the last line could not read "Día 2".
    engine::GameObject* copy = engine::Instantiate(*bundle.LoadAsset("Day"));
    // The Text is added after the copy is made but before the first Step(), which works because
    // the component looks for its label when it starts.
    auto* text = copy->AddComponent<engine::Text>();
    text->SetText(" 2");
    Step();
    EXPECT_EQ(text->text(), "Día 2");
}

TEST_F(LocalizationAssetTest, AnUnknownKeyOrFormatIsReportedWithTheFileAndField)
{
    engine::LogCapture log;
    // The result isn't used: bad content is reported through the log, and the checks below look
    // for the file, the field, the wrong value and the asset in it.
    Load(R"(
      "Typo": {"components": [{"component": "LocalizationElementController", "localizationKey": "QUIT_TITEL",
                               "targetFormat": "HTML"}]},
      "NoKey": {"components": [{"component": "LocalizationElementController"}]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "screens.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "localizationKey"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "QUIT_TITEL"));
    // The same component also has a wrong key, so one bad field must not keep the next from being
    // checked.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "targetFormat"));
    // The key is required, unlike the format and the flag, which the test above leaves out without
    // an error. The message names the asset, since there is no wrong value to quote.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'NoKey'"));
}
