/*
 * Checks when a screenshot moment reports that it has come, using small hand-built scenes in place
 * of a full run. Bend moments depend on the curver that the track manager points to, so their
 * tests write its strengths and ask at once. The hint moment keeps time between calls of Watch, so
 * its tests step a frame, call Watch and repeat. While it waits it also holds back the bot's keys,
 * which is why a session with a key store is built for those tests.
 */
#include "app/ScreenshotMoment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/run/TrackManager.h"
#include "game/track/run/WorldCurver.h"
#include "game/ui/TutorialUI.h"

#include "game/track/placeholders/TutorialState.h"
#include "support/EngineTest.h"

namespace
{
using Kind = ScreenshotMoment::Kind;

class ScreenshotMomentTest : public testing_support::EngineTest
{
protected:
    void TearDown() override
    {
        // A marker that waits stops time by setting the scale to 0. The scale is global, so it is
        // put back before the next test.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // The track manager with its world curver, as the scene "Main" has them.
    WorldCurver& BuildCurver()
    {
        auto* curver = engine::GameObject::Create("WorldCurver")->AddComponent<WorldCurver>();
        engine::GameObject::Create("TrackManager")->AddComponent<TrackManager>()->worldCurver = curver;
        return *curver;
    }

    // An action marker asking for a move to the left, reached: the world waits with the hint shown.
    TriggerableTutorialController& ReachActionMarker()
    {
        engine::GameObject* object = engine::GameObject::Create("Marker");
        auto* marker = object->AddComponent<TriggerableTutorialController>();
        marker->tutorialUI = &TutorialUI::CreateHint(object->transform());
        marker->Init(TriggerableTutorialController::TutorialTriggerType::Action, Direction::Left);
        // Triggers the marker by a direct call, with no car driving up to it.
        marker->OnTrigger();
        return *marker;
    }

    // The bot's session, holding the keys the bot presses.
    AutoplaySession& BuildSession()
    {
        auto* session = engine::GameObject::Create("Autoplay")->AddComponent<AutoplaySession>();
        session->keys = std::make_shared<AutoplayInputBackend::Keys>();
        return *session;
    }

    // Asks the parent of the hint's UI, and for its activity in the hierarchy, so a hidden
    // ancestor counts as not shown.
    static bool HintShown(const TriggerableTutorialController& marker)
    {
        return marker.tutorialUI->transform().parent()->gameObject().activeInHierarchy();
    }
};

TEST(ScreenshotMomentNames, EveryKindHasOneNameThatParsesBack)
{
    // Goes from kind to name and back, so two kinds sharing a name would fail. A new kind has to
    // be added to this list and to the text below.
    for (Kind kind : {Kind::SidewaysBend, Kind::UpwardBend, Kind::DownwardBend, Kind::TutorialHint,
                      Kind::Jump, Kind::Slide, Kind::Hub, Kind::Pause, Kind::ContinueOffer, Kind::Results,
                      Kind::Missions, Kind::PowerupIcons})
    {
        EXPECT_EQ(ScreenshotMoment::Parse(ScreenshotMoment::NameOf(kind)), kind);
    }
    EXPECT_EQ(ScreenshotMoment::Names(),
              "sideways-bend, upward-bend, downward-bend, tutorial-hint, jump, slide, "
              "hub, pause, continue-offer, results, missions, powerup-icons");
    EXPECT_FALSE(ScreenshotMoment::Parse("").has_value());
    // The beginning of a valid name is not enough.
    EXPECT_FALSE(ScreenshotMoment::Parse("upward").has_value());
}

TEST_F(ScreenshotMomentTest, ABendMomentComesWhenTheCurveIsFarEnoughItsWay)
{
    WorldCurver& curver = BuildCurver();
    Step();
    const float x = WorldCurver::MAX_STRENGTH_X;
    const float y = WorldCurver::MAX_STRENGTH_Y;
    struct Case
    {
        float sideways;
        float vertical;
        bool sidewaysBend;
        bool upwardBend;
        bool downwardBend;
    };
    // The moment has to come somewhere between 0.9 and 0.97 of the greatest strength. Sideways the
    // sign doesn't matter, while vertically it decides between upward and downward. In the last
    // entry two moments hold at once.
    const Case cases[] = {
        {WorldCurver::MIN_STRENGHT_X, WorldCurver::MIN_STRENGHT_Y, false, false, false}, // at rest
        {0.9f * x, 0.9f * y, false, false, false},                                       // still on the way
        {0.97f * x, WorldCurver::MIN_STRENGHT_Y, true, false, false},
        {-0.97f * x, WorldCurver::MIN_STRENGHT_Y, true, false, false}, // to the left as much as to the right
        {0.0f, 0.97f * y, false, true, false},
        {0.0f, -0.97f * y, false, false, true},
        {-x, y, true, true, false},
    };
    for (const Case& test : cases)
    {
        // No step follows these writes, so the curver can't move the values before Watch reads
        // them.
        curver.curveStrengthX = test.sideways;
        curver.curveStrengthY = test.vertical;
        // A new moment for each question keeps anything a former Watch remembered out of the
        // result.
        EXPECT_EQ(ScreenshotMoment(Kind::SidewaysBend).Watch(), test.sidewaysBend) << test.sideways;
        EXPECT_EQ(ScreenshotMoment(Kind::UpwardBend).Watch(), test.upwardBend) << test.vertical;
        EXPECT_EQ(ScreenshotMoment(Kind::DownwardBend).Watch(), test.downwardBend) << test.vertical;
        EXPECT_FALSE(ScreenshotMoment(Kind::TutorialHint).Watch());
    }
}

TEST_F(ScreenshotMomentTest, WithoutATrackNoBendEverComes)
{
    // No track manager exists here, so Watch has to cope with finding none and answer false.
    Step();
    EXPECT_FALSE(ScreenshotMoment(Kind::SidewaysBend).Watch());
    EXPECT_FALSE(ScreenshotMoment(Kind::UpwardBend).Watch());
}

TEST_F(ScreenshotMomentTest, TheHintMomentComesAfterTheHintHasShownForASecondAndHoldsTheBotUntilThen)
{
    AutoplaySession& session = BuildSession();
    ScreenshotMoment moment(Kind::TutorialHint);
    Step();
    EXPECT_FALSE(moment.Watch()) << "no marker waits";

    const TriggerableTutorialController& marker = ReachActionMarker();
    ASSERT_TRUE(TutorialState::Instance()->isTutorialActionActive);
    // The wait in frames, from its length in seconds at 60 frames a second.
    const int frames = static_cast<int>(ScreenshotMoment::k_HintSeconds * 60.0f);
    int frame = 0;
    bool due = false;
    // Goes on for at most twice the expected wait, so a moment that fails to come ends the loop
    // with due still false. The count rises once more after the successful pass, so it equals the
    // number of frames watched.
    for (; frame < 2 * frames && !due; ++frame)
    {
        // A fresh press on every pass: holding back the first answer alone wouldn't keep the
        // marker waiting.
        session.keys->Press(engine::KeyCode::LeftArrow); // the bot answers at once
        Step();
        due = moment.Watch();
        EXPECT_TRUE(session.keys->pending().empty()) << "the answer is held back at frame " << frame;
    }
    EXPECT_TRUE(due);
    EXPECT_NEAR(frame, frames, 1) << "a second of real time at 60 frames a second";
    EXPECT_TRUE(TutorialState::Instance()->isTutorialActionActive) << "the marker still waits";
    EXPECT_TRUE(HintShown(marker));
    // The world stands still the whole time, so a wait measured in scaled time would not end.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ScreenshotMomentTest, AHintThatGoesAwayStartsTheWaitAgain)
{
    BuildSession();
    ScreenshotMoment moment(Kind::TutorialHint);
    ReachActionMarker();
    // These 40 frames pass without a call of Watch, so the moment hasn't begun its count yet.
    Step(40);
    EXPECT_FALSE(moment.Watch()) << "the hint's time counts from the first frame it was watched";
    TutorialState::Instance()->isTutorialActionActive = false; // answered: the marker lets the world go
    Step();
    // This call falls between the two hints and lets the moment see that the first one is gone.
    EXPECT_FALSE(moment.Watch());
    ReachActionMarker();
    // 50 frames stay short of the second a hint must be shown, so the moment may not come yet.
    for (int frame = 0; frame < 50; ++frame)
    {
        Step();
        EXPECT_FALSE(moment.Watch()) << "the new hint has shown for " << frame + 1 << " frames only";
    }
}

} // namespace
