/*
 * Opens the showcase scene over the shipped content and checks what a player would see and hear:
 * the road, sky and turning car, the texts in several languages, the music and the bend of the
 * world. The fixture sets up content, a null audio backend, the save and the audio objects, but
 * leaves the loading to Open(), so a test can first pin the bend or override the locale. After
 * that the tests look objects up by path or read the global render, shader and audio state. The
 * pin and the locale override outlast a scene, so each is undone in TearDown.
 */
#include "game/scenes/ShowcaseScene.h"

#include "game/audio/GameAudioBuilder.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/persistence/SaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShowcaseSceneBend.h"
#include "game/track/run/WorldCurver.h"
#include "game/util/ObjectRotator.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <glm/gtc/quaternion.hpp>

using engine::GameObject;
using engine::SceneManager;

namespace
{

// The showcase as the game starts it: the long-lived audio objects first, then the scene.
class ShowcaseSceneTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Application::SetStreamingAssetsPath(testing_support::ShippedContentDir().string());
        // Goes in before the music player and the sound manager are built; the tests later ask
        // this backend which clips play or have played.
        audio = &engine::NullAudioBackend::Install();
        SaveManager::Create();
        GameAudioBuilder::BuildMusicPlayer();
        GameAudioBuilder::BuildSoundManager();
    }

    void TearDown() override
    {
        // Releases the pin of APinnedBendHoldsStill; left in place, it would hold the bend still
        // in a swing test run after it in the same process.
        ShowcaseScene::PinBend(std::nullopt);
        EngineTest::TearDown();
    }

    void Open()
    {
        GameScenes::RegisterAll();
        SceneManager::LoadScene(ShowcaseScene::k_Name);
        Step(2);
        ASSERT_TRUE(SceneManager::IsSceneLoaded("Showcase"));
    }

    // "Root/Child/..." from one of the scene's root objects.
    static GameObject* Find(const std::string& path)
    {
        // "Canvas/CoinButton" splits at index 6 into the root "Canvas" and the rest "CoinButton",
        // which is looked up below that root. A path without a slash names the root itself, and an
        // unmatched root gives null.
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (const auto& root : SceneManager::GetSceneByName("Showcase")->roots())
        {
            if (root->name() == rootName)
            {
                return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
            }
        }
        return nullptr;
    }

    // Reads the bend from the global shader values, which is what drawing uses: x is the sideways
    // strength, y the other one.
    static glm::vec2 Bend()
    {
        return {engine::Shader::GetGlobalFloat("_CurveStrengthX"),
                engine::Shader::GetGlobalFloat("_CurveStrength")};
    }

    engine::NullAudioBackend* audio = nullptr;
};

TEST_F(ShowcaseSceneTest, ALitFoggedRoadUnderTheSkyWithATurningCar)
{
    Open();
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_NE(SceneManager::FindObjectOfType<engine::Light>(), nullptr);
    EXPECT_TRUE(engine::RenderSettings::fog());
    ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
    EXPECT_NE(engine::RenderSettings::skybox()->mainTexture(), nullptr) << "the toy sky picture loaded";
    ASSERT_NE(Find("Road"), nullptr);
    EXPECT_GT(Find("Road")->children().size(), 100u);

    GameObject* car = Find("Turntable/ToyCar");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->GetComponent<ObjectRotator>(), nullptr);
    const glm::quat before = car->transform().rotation();
    Step(30);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. Below 0.999 means a half angle
    // over about 2.6 degrees, so the car has turned by more than about 5.
    EXPECT_LT(std::abs(glm::dot(before, car->transform().rotation())), 0.999f) << "the car turns";

    const auto* puffs = car->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(puffs, nullptr);
    EXPECT_EQ(puffs->main.customSimulationSpace.Get(), &car->transform()) << "the puffs turn with the car";
    EXPECT_GT(puffs->particleCount(), 0);
}

TEST_F(ShowcaseSceneTest, TheGreetingIsInSeveralScriptsAndTheFontHasEveryLetter)
{
    Open();
    GameObject* greeting = Find("Canvas/Banner/Greeting");
    ASSERT_NE(greeting, nullptr);
    const auto* label = greeting->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    for (const char* word : {"Vroomly!", "Привет", "Γειά", "Olá"})
    {
        EXPECT_NE(label->text().find(word), std::string::npos) << word;
    }
    const engine::FontFace* font = engine::FontLibrary::Get(label->fontPath(), 40);
    ASSERT_NE(font, nullptr);
    // Checks every character of the label, not just the four words above, against the font at the
    // size asked for.
    EXPECT_TRUE(engine::FontLibrary::ProvidesAll(*font, label->text()));
}

struct LanguageTexts
{
    const char* locale;
    // The order has to match the label paths in the test below, which pairs the two by index.
    std::array<const char*, 3> texts; // title, question, link
};

// GoogleTest finds this by the argument's namespace and prints the locale for a failing case
// instead of the struct's raw bytes.
void PrintTo(const LanguageTexts& language, std::ostream* out)
{
    *out << language.locale;
}

class ShowcaseTextsTest : public ShowcaseSceneTest, public testing::WithParamInterface<LanguageTexts>
{
protected:
    void TearDown() override
    {
        engine::DeviceLocale::ClearOverride();
        ShowcaseSceneTest::TearDown();
    }
};

TEST_P(ShowcaseTextsTest, TheTextsPanelShowsTheDevicesLanguage)
{
    // Set before the scene opens, so that its texts are built with this language already in force.
    engine::DeviceLocale::SetOverride(GetParam().locale);
    Open();
    const char* rows[] = {"Canvas/Texts/Title/Label", "Canvas/Texts/Question/Label",
                          "Canvas/Texts/Link/Label"};
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        GameObject* label = Find(rows[row]);
        ASSERT_NE(label, nullptr) << rows[row];
        EXPECT_EQ(label->GetComponent<engine::Text>()->text(), GetParam().texts[row]);
    }
}

// The texts are compared whole, so line breaks, colour tags and the double space in the Portuguese
// title all count. The locale becomes the last part of the test's name, where letters, digits and
// underscores are allowed: "de_DE" fits, "de-DE" would not.
INSTANTIATE_TEST_SUITE_P(
    GermanAndPortuguese, ShowcaseTextsTest,
    testing::Values(
        LanguageTexts{"de_DE",
                      {"🎁 GESCHENK 🎁", "Gefällt dir Vroomly?\nMöchtest du uns eine Bewertung schreiben?",
                       "Mehr dazu in unseren <color=#FFA323>Datenschutzrichtlinien</color>."}},
        LanguageTexts{"pt_PT",
                      {"🎁 BRINDE GRÁTIS  🎁", "Você gosta de Vroomly?\nQuer escrever uma avaliação para nós?",
                       "Saiba mais na nossa <color=#FFA323>Política de Privacidade</color>."}}),
    [](const testing::TestParamInfo<LanguageTexts>& test) { return std::string(test.param.locale); });

TEST_F(ShowcaseSceneTest, TheMenuMusicPlaysAndTheButtonPlaysTheCoin)
{
    Open();
    EXPECT_EQ(MusicPlayer::instance()->GetStem()->name(), "MenuTheme");
    // The player's stem only says which clip is chosen; the backend's list shows that it is
    // actually playing.
    const std::vector<std::string> playing = audio->playingClips();
    EXPECT_NE(std::find(playing.begin(), playing.end(), "MenuTheme"), playing.end());

    GameObject* coin = Find("Canvas/CoinButton");
    ASSERT_NE(coin, nullptr);
    ASSERT_TRUE(coin->GetComponent<engine::Button>()->Press());
    Step();
    EXPECT_EQ(audio->CountPlayed("Coin"), 1);
}

TEST_F(ShowcaseSceneTest, TheBendSwingsSlowlyThroughTheGamesRange)
{
    Open();
    const glm::vec2 early = Bend();
    // Exact equality works because the same function is evaluated at the same time; a step between
    // reading the bend and this line would move the clock on.
    EXPECT_EQ(early, ShowcaseSceneBend::SwingAt(engine::Time::time())) << "this frame's swing";
    EXPECT_GT(early.x, 0.9f * WorldCurver::MAX_STRENGTH_X) << "bent from the first frame";
    Step(60 * 4);
    EXPECT_LT(Bend().x, early.x - 0.1f) << "four seconds later it has swung visibly";
    // Samples the swing as a plain function of time, with no frames stepped: 120 points from 0 to
    // 29.75 seconds. The sideways bend may reach its limit on either side, the other stays between
    // its own minimum and maximum, and 1e-6 allows for float rounding.
    for (double time = 0.0; time < 30.0; time += 0.25)
    {
        const glm::vec2 bend = ShowcaseSceneBend::SwingAt(time);
        EXPECT_LE(std::abs(bend.x), WorldCurver::MAX_STRENGTH_X + 1e-6f);
        EXPECT_GE(bend.y, WorldCurver::MIN_STRENGHT_Y - 1e-6f);
        EXPECT_LE(bend.y, WorldCurver::MAX_STRENGTH_Y + 1e-6f);
    }
}

TEST_F(ShowcaseSceneTest, APinnedBendHoldsStill)
{
    // Pinned before the scene opens, so the first bend read is already the pinned one. The 120
    // frames further down would show a swing that still ran underneath.
    ShowcaseScene::PinBend(glm::vec2(-0.2f, 0.0025f));
    Open();
    EXPECT_EQ(Bend(), glm::vec2(-0.2f, 0.0025f));
    Step(120);
    EXPECT_EQ(Bend(), glm::vec2(-0.2f, 0.0025f));
}

} // namespace
