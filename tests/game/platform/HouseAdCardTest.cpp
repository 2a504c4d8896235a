// The house ad card over the shipped catalogues and settings: what it shows, its countdown, reward and close.
#include "game/platform/HouseAdCard.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/garage/VehicleDatabaseHandler.h"
#include "game/platform/HouseAdSettings.h"
#include "game/platform/HouseAdSubject.h"
#include "game/ui/UINavigationController.h"

#include "game/content/ShippedContent.h"

#include <algorithm>
#include <fstream>

namespace
{
// Opens cards over the shipped content and counts the events they raise. Tests let time pass with
// Run and look into the card's object tree with Widget; TearDown takes back the user settings a
// test may have written.
class HouseAdCardTest : public ShippedContent
{
protected:
    static constexpr float k_Frame = 0.1f;

    // Adding 0.5 rounds to the nearest frame. A quotient such as 2.1 / 0.1 can land just under 21
    // in floats, and a plain cast would then run only 20 frames.
    void Run(float seconds) { Step(static_cast<int>(seconds / k_Frame + 0.5f), k_Frame); }

    // The result refers into the given vector and lives no longer than it does. With a temporary
    // vector, use it within the same statement or copy it. The name must be in the list.
    static const HouseAdSubject& Find(const std::vector<HouseAdSubject>& subjects, const std::string& name)
    {
        const auto found =
            std::find_if(subjects.begin(), subjects.end(),
                         [&name](const HouseAdSubject& subject) { return subject.name == name; });
        EXPECT_NE(found, subjects.end()) << name;
        return *found;
    }

    // The callbacks count into the fixture, so the counts add up over the cards that one test
    // opens.
    HouseAdCard& Open(const HouseAdSubject& subject, float seconds = 5.0f)
    {
        HouseAdCard::Events events;
        events.countdownEnded = [this] { ++m_Earned; };
        events.closed = [this] { ++m_Closed; };
        HouseAdCard* card = HouseAdCard::Open(subject, seconds, events);
        EXPECT_NE(card, nullptr);
        return *card;
    }

    // The path names the objects from the card's root downwards, separated by slashes, and the
    // last one must carry a T.
    template <class T> static T& Widget(const HouseAdCard& card, const char* path)
    {
        engine::GameObject* object = card.gameObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    void WriteUserSettings(const std::string& json)
    {
        std::filesystem::create_directories(engine::Application::configPath());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Reload reads it.
        std::ofstream(engine::Settings::userFilePath()) << json;
        engine::Settings::Reload();
    }

    // The file goes first and the reload second, or the test's values would stay in the settings
    // for the tests that follow. Removing a file that isn't there is no error, so tests that wrote
    // none can share this.
    void TearDown() override
    {
        std::filesystem::remove(engine::Settings::userFilePath());
        engine::Settings::Reload();
        ShippedContent::TearDown();
    }

    // Counters instead of flags, so that an event raised twice shows up.
    int m_Earned = 0;
    int m_Closed = 0;
};

TEST_F(HouseAdCardTest, TheSubjectsAreTheShippedCarsAndTheZonesWithASky)
{
    const std::vector<HouseAdSubject> subjects = HouseAdSubject::FromCatalogues();
    const HouseAdSubject& kart = Find(subjects, "Kart");
    EXPECT_EQ(kart.kind, HouseAdSubject::Kind::Car);
    // The expected colour is read from the vehicle database, so giving the car another default
    // colour doesn't break the test.
    EXPECT_EQ(kart.color, VehicleDatabaseHandler::Instance()->GetDefaultSkin(0).material->color());
    for (const char* zone : {"toy", "space", "beach", "japan"})
    {
        const HouseAdSubject& subject = Find(subjects, zone);
        EXPECT_EQ(subject.kind, HouseAdSubject::Kind::Zone);
        EXPECT_EQ(subject.picture, std::string("skies/") + zone + ".png");
    }
    EXPECT_TRUE(std::none_of(subjects.begin(), subjects.end(),
                             [](const HouseAdSubject& subject) { return subject.name == "tutorial"; }));
}

TEST_F(HouseAdCardTest, ACarCardShowsTheCarInItsColour)
{
    // Copied on purpose: the vector is gone after this statement, while the colour is still
    // compared below.
    const HouseAdSubject kart = Find(HouseAdSubject::FromCatalogues(), "Kart");
    HouseAdCard& card = Open(kart);
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Card/Title").text(), "Drive the KART!");
    EXPECT_TRUE(card.gameObject().Find("Safe/Card/Picture/CarBody")->activeSelf());
    EXPECT_EQ(Widget<engine::Image>(card, "Safe/Card/Picture/CarBody").color(), kart.color);
    EXPECT_TRUE(Widget<engine::Image>(card, "Safe/Card/Picture/CarBody").sprite());
    EXPECT_TRUE(Widget<engine::Image>(card, "Safe/Card/Picture/CarDetails").sprite());
}

TEST_F(HouseAdCardTest, AZoneCardShowsTheZonesSky)
{
    HouseAdCard& card = Open(Find(HouseAdSubject::FromCatalogues(), "space"));
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Card/Title").text(), "Visit the SPACE zone!");
    // The car's object is part of a zone card too, only inactive, so Find still returns it.
    EXPECT_FALSE(card.gameObject().Find("Safe/Card/Picture/CarBody")->activeSelf());
    const engine::Image& picture = Widget<engine::Image>(card, "Safe/Card/Picture");
    ASSERT_TRUE(picture.sprite());
    // This number belongs to the shipped sky picture and has to follow if that picture is resized.
    EXPECT_EQ(picture.sprite().texture->width(), 512);
}

TEST_F(HouseAdCardTest, TheCardCoversTheGameAndCatchesEveryTouch)
{
    HouseAdCard& card = Open(Find(HouseAdSubject::FromCatalogues(), "Buggy"));
    // The sort order lifts the card over the game's canvases, and the backdrop as a raycast target
    // stops touches from reaching what lies beneath.
    EXPECT_GT(card.GetComponent<engine::Canvas>()->sortOrder(), 1000);
    EXPECT_TRUE(Widget<engine::Image>(card, "Backdrop").raycastTarget());
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Banner").text(), "PLAY BREAK!");
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/CloseButton/Label").text(), "X");
}

TEST_F(HouseAdCardTest, TheCountdownLeadsToTheReward)
{
    HouseAdCard& card = Open(Find(HouseAdSubject::FromCatalogues(), "toy"), 5.0f);
    Step(1, k_Frame); // the first frame shows the card
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Card/Countdown/Number").text(), "5");
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Card/Reward").text(), card.waitingText);
    // After 2.1 of 5 seconds 2.9 are left and the number reads 3, so the remaining time is rounded
    // up. The fill is the elapsed share, 2.1 / 5 = 0.42; one frame is worth 0.02 of it, which the
    // tolerance of 0.03 covers.
    Run(2.1f);
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Card/Countdown/Number").text(), "3");
    EXPECT_NEAR(Widget<engine::Image>(card, "Safe/Card/Countdown/Fill").fillAmount(), 2.1f / 5.0f, 0.03f);
    EXPECT_EQ(m_Earned, 0);
    // Brings these runs to 5.1 seconds, just beyond the countdown, so rounding in the summed
    // frames can't hold back the reward.
    Run(3.0f);
    EXPECT_EQ(m_Earned, 1);
    EXPECT_TRUE(card.rewardEarned());
    EXPECT_EQ(Widget<engine::Text>(card, "Safe/Card/Reward").text(), "REWARD EARNED!");
    EXPECT_FLOAT_EQ(Widget<engine::Image>(card, "Safe/Card/Countdown/Fill").fillAmount(), 1.0f);
    // Long enough for a second countdown: the reward must not repeat, and the card must not close
    // by itself.
    Run(5.0f);
    EXPECT_EQ(m_Earned, 1);
    EXPECT_EQ(m_Closed, 0);
}

TEST_F(HouseAdCardTest, TheCloseButtonClosesTheCardOnce)
{
    // The stack is static and may hold entries already, so only the difference counts.
    const size_t before = UINavigationController::actionStack.actions.size();
    HouseAdCard& card = Open(Find(HouseAdSubject::FromCatalogues(), "Kart"));
    Run(1.0f);
    auto& close = Widget<engine::Button>(card, "Safe/CloseButton");
    EXPECT_TRUE(close.Press());
    // A second press before the next frame, as in a double tap, must not raise the closed event
    // again.
    close.Press();
    Step();
    EXPECT_EQ(m_Closed, 1);
    EXPECT_EQ(m_Earned, 0);
    EXPECT_EQ(HouseAdCard::current(), nullptr);
    EXPECT_EQ(UINavigationController::actionStack.actions.size(), before);
}

TEST_F(HouseAdCardTest, TheBackKeyClosesTheCardAndLeavesTheStackAsItWas)
{
    const size_t before = UINavigationController::actionStack.actions.size();
    Open(Find(HouseAdSubject::FromCatalogues(), "beach"));
    // Opening pushes one action, and running that action is what closes the card.
    EXPECT_EQ(UINavigationController::actionStack.actions.size(), before + 1);
    UINavigationController::actionStack.RunLastAction();
    Step();
    EXPECT_EQ(m_Closed, 1);
    EXPECT_EQ(HouseAdCard::current(), nullptr);
    EXPECT_EQ(UINavigationController::actionStack.actions.size(), before);
}

TEST_F(HouseAdCardTest, TheShippedSettingsAreRead)
{
    const HouseAdSettings settings = HouseAdSettings::FromSettings();
    EXPECT_FLOAT_EQ(settings.loadSeconds, engine::Settings::GetFloat("houseAdLoadSeconds"));
    EXPECT_FLOAT_EQ(settings.countdownSeconds, engine::Settings::GetFloat("houseAdCountdownSeconds"));
    EXPECT_GT(settings.countdownSeconds, 0.0f);
    EXPECT_EQ(settings.loadFailureRate, 0.0f);
    EXPECT_EQ(settings.showFailureRate, 0.0f);
}

TEST_F(HouseAdCardTest, ARateOutsideZeroToOneIsReportedAndIgnored)
{
    // One value is out of range and one is valid: 1.5 falls back to 0 with an error in the log,
    // while 0.25 is kept.
    WriteUserSettings(R"({"houseAdLoadFailureRate": 1.5, "houseAdShowFailureRate": 0.25})");
    engine::LogCapture log;
    const HouseAdSettings settings = HouseAdSettings::FromSettings();
    EXPECT_EQ(settings.loadFailureRate, 0.0f);
    EXPECT_FLOAT_EQ(settings.showFailureRate, 0.25f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "houseAdLoadFailureRate"));
}
} // namespace
