// The run modifiers in the shipped main scene: a one-life run, a run of a given length and the weekly road
// (a seeded run), each ending without the continue offer; the weekly road's control on the hub, its track
// seed and its best score.
#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Text.h"
#include "game/flow/LimitedLengthRun.h"
#include "game/flow/SeededRun.h"
#include "game/flow/SingleLifeRun.h"
#include "game/track/run/SegmentController.h"
#include "game/ui/TransitionScreen.h"
#include "game/vehicle/CharacterInputController.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

class RunModifierTest : public MainSceneFixture
{
protected:
    // The hub ready, past the lesson, and a run begun with `modifier` set before the run state's entry.
    GameState* BeginRunWith(std::shared_ptr<Modifier> modifier)
    {
        if (LoadHub() == nullptr)
        {
            return nullptr;
        }
        record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
        return SwitchToTheRun(std::move(modifier));
    }

    GameState* SwitchToTheRun(std::shared_ptr<Modifier> modifier)
    {
        auto* state = engine::SceneManager::FindObjectOfType<GameState>(true);
        state->currentModifier = std::move(modifier);
        GameManager::instance()->SwitchState(GameState::k_Name);
        Step(1, k_Frame);
        return GameManager::instance()->topState() == state ? state : nullptr;
    }

    // Ends the run on top with a crash and runs again from its results with `modifier`.
    GameState* RunAgainWith(std::shared_ptr<Modifier> modifier)
    {
        auto* state = engine::SceneManager::FindObjectOfType<GameState>(true);
        state->car()->SetCurrentLife(0);
        if (!StepToTheResultsWithoutAnOffer(*state, 3.0f))
        {
            return nullptr;
        }
        state->currentModifier = std::move(modifier);
        engine::SceneManager::FindObjectOfType<GameOverState>()->RunAgain();
        for (int frame = 0; frame < 120 && GameManager::instance()->topState() != state; ++frame)
        {
            Step(1, k_Frame);
        }
        return GameManager::instance()->topState() == state ? state : nullptr;
    }

    void StepUntilMoving(const GameState& state)
    {
        for (int frame = 0; frame < 400 && !state.trackManager->isMoving(); ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_TRUE(state.trackManager->isMoving());
    }

    // Steps until the results are on top and the fade over them has gone (or `seconds` have passed); false
    // if the offer showed on the way.
    bool StepToTheResultsWithoutAnOffer(const GameState& state, float seconds)
    {
        bool offered = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) &&
                            (!AtTheResults() || TransitionScreen::Instance()->isTransitionScreenActive);
             ++frame)
        {
            Step(1, k_Frame);
            offered |= state.isOfferShown();
        }
        return !offered && AtTheResults();
    }

    static bool AtTheResults() { return GameManager::instance()->topState()->GetName() == "GameOver"; }

    // The names of the segments laid out so far, nearest first.
    static std::vector<std::string> Road(const TrackManager& track)
    {
        std::vector<std::string> names;
        for (const auto* list : {&track.pastSegments(), &track.segments()})
        {
            for (const engine::Ref<SegmentController>& segment : *list)
            {
                names.push_back(segment->gameObject().name());
            }
        }
        return names;
    }

    // The road a weekly run of the week of `day` lays out: the first run of the test begins from the hub, the
    // others from the results of the one before. Once the car moves, `otherDraws` numbers are drawn (as a
    // slide's pose or the world's bends draw them) before four more segments are laid out.
    std::vector<std::string> WeeklyRoadOf(const engine::DateTime& day, int otherDraws = 0)
    {
        auto week = std::make_shared<SeededRun>(day);
        const GameState* state = GameManager::instance() == nullptr ? BeginRunWith(week) : RunAgainWith(week);
        if (state == nullptr)
        {
            ADD_FAILURE() << "the run did not begin";
            return {};
        }
        StepUntilMoving(*state);
        for (int i = 0; i < otherDraws; ++i)
        {
            engine::Random::Range(0, 100);
        }
        for (int i = 0; i < 4; ++i)
        {
            state->trackManager->SpawnNewSegment();
        }
        return Road(*state->trackManager);
    }

    // What the four segments laid out after the car starts look like in a weekly run of the week of `day`,
    // driven at `frameTime` a frame: for every model part shown, its mesh and where it stands in its segment.
    // `otherDraws` numbers are drawn beside the road first, as a slide's pose or the world's bends draw them.
    std::vector<std::string> WeeklyRoadsLook(const engine::DateTime& day, float frameTime, int otherDraws)
    {
        auto week = std::make_shared<SeededRun>(day);
        const GameState* state = GameManager::instance() == nullptr ? BeginRunWith(week) : RunAgainWith(week);
        if (state == nullptr)
        {
            ADD_FAILURE() << "the run did not begin";
            return {};
        }
        SaveManager::instance()->playerCheats.invincible = true;
        TrackManager& track = *state->trackManager;
        for (int frame = 0; frame < 400 && !track.isMoving(); ++frame)
        {
            Step(1, frameTime);
        }
        for (int i = 0; i < otherDraws; ++i)
        {
            engine::Random::Range(0, 100);
        }
        std::vector<engine::Ref<SegmentController>> laid;
        for (int i = 0; i < 4; ++i)
        {
            track.SpawnNewSegment();
            laid.push_back(track.segments().back());
        }
        for (int frame = 0; frame < 600 && !track.isEveryRowBuilt(); ++frame)
        {
            Step(1, frameTime);
            engine::Random::Range(0, 100);
        }
        Step(1, frameTime); // the models' own first frame: scenery variants show
        std::vector<std::string> look;
        for (const engine::Ref<SegmentController>& segment : laid)
        {
            if (!segment)
            {
                ADD_FAILURE() << "a segment ahead of the car went";
                return {};
            }
            const glm::vec3 origin = segment->transform().position();
            for (const engine::MeshRenderer* part :
                 segment->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            {
                const glm::ivec3 at(glm::round(10.0f * (part->transform().position() - origin)));
                look.push_back(segment->name() + ": " + (part->mesh() ? part->mesh()->name() : "-") + " at " +
                               std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                               std::to_string(at.z));
            }
        }
        return look;
    }

    // From the results of a run back to the hub, until the fade over it has gone.
    void BackToTheHub()
    {
        auto* results = engine::SceneManager::FindObjectOfType<GameOverState>();
        ASSERT_NE(results, nullptr);
        results->GoToLoadout();
        for (int frame = 0; frame < 120 && GameManager::instance()->topState()->GetName() != "Loadout";
             ++frame)
        {
            Step(1, k_Frame);
        }
        ASSERT_EQ(GameManager::instance()->topState()->GetName(), "Loadout");
        for (int frame = 0; frame < 60 && TransitionScreen::Instance()->isTransitionScreenActive; ++frame)
        {
            Step(1, k_Frame);
        }
    }
};

TEST_F(RunModifierTest, WithThePlainModifierTheFinalCrashOpensTheOffer)
{
    GameState* state = BeginRunWith(std::make_shared<Modifier>());
    ASSERT_NE(state, nullptr);
    StepUntilMoving(*state);
    state->car()->SetCurrentLife(0);
    Step(70, k_Frame);
    EXPECT_TRUE(state->isOfferShown());
}

TEST_F(RunModifierTest, AOneLifeRunHoldsOneLifeFromItsFirstFrameAndItsCrashSkipsTheOffer)
{
    ASSERT_NE(LoadHub(), nullptr);
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    CharacterInputController& car = *engine::SceneManager::FindObjectOfType<GameState>(true)->car();
    car.maxLife = 3;
    GameState* state = SwitchToTheRun(std::make_shared<SingleLifeRun>());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(car.currentLife(), 1) << "cut back in the first frame";
    StepUntilMoving(*state);
    EXPECT_EQ(car.currentLife(), 1);
    car.SetCurrentLife(0); // the first hit
    EXPECT_TRUE(StepToTheResultsWithoutAnOffer(*state, 3.0f));
}

TEST_F(RunModifierTest, ALimitedLengthRunEndsInTheResultsShortlyAfterItsLength)
{
    constexpr float k_Length = 12.0f;
    GameState* state = BeginRunWith(std::make_shared<LimitedLengthRun>(k_Length));
    ASSERT_NE(state, nullptr);
    StepUntilMoving(*state);
    float distanceAtTheEnd = 0.0f;
    while (!state->isFinished() && state->trackManager->worldDistance() < 2.0f * k_Length)
    {
        distanceAtTheEnd = state->trackManager->worldDistance();
        Step(1, k_Frame);
    }
    ASSERT_TRUE(state->isFinished());
    EXPECT_GE(state->trackManager->worldDistance(), k_Length);
    EXPECT_LT(distanceAtTheEnd, k_Length + 2.0f) << "in the first frame past the length";
    const int score = state->trackManager->score();
    ASSERT_TRUE(StepToTheResultsWithoutAnOffer(*state, 3.0f));
    Step(70, k_Frame); // the count-ups
    // No hit ended the run; the results still show its numbers.
    const auto* results = engine::SceneManager::FindObjectOfType<GameOverState>();
    EXPECT_GE(results->deathEvent.worldDistance, k_Length);
    EXPECT_EQ(results->deathEvent.score, score);
    EXPECT_EQ(results->distanceText->text(), std::to_string(score));
}

TEST(SeededRunWeek, TheWeekIsTheDayOfTheYearDividedBySeven)
{
    struct Case
    {
        engine::DateTime day;
        int week;
    };
    const Case cases[] = {
        {engine::DateTime(2026, 1, 1), 0},    {engine::DateTime(2026, 1, 6), 0},
        {engine::DateTime(2026, 1, 7), 1},    {engine::DateTime(2026, 12, 31, 23, 59), 52},
        {engine::DateTime(2024, 12, 31), 52}, // day 366 of a leap year
    };
    for (const Case& test : cases)
    {
        const SeededRun run(test.day);
        EXPECT_EQ(run.week(), test.week) << test.day.ToString();
        EXPECT_EQ(run.trackSeed(), test.day.year() * 100 + test.week) << test.day.ToString();
    }
    EXPECT_NE(SeededRun(engine::DateTime(2026, 3, 2)).trackSeed(),
              SeededRun(engine::DateTime(2027, 3, 2)).trackSeed())
        << "the same week of another year is another road";
}

TEST_F(RunModifierTest, TheWeeklyRoadIsTheSameAllWeekAndAnotherTheNextWeek)
{
    const std::vector<std::string> thursday = WeeklyRoadOf(engine::DateTime(2026, 3, 5));
    ASSERT_GE(thursday.size(), 8u);
    const std::vector<std::string> monday = WeeklyRoadOf(engine::DateTime(2026, 3, 9, 18, 30), 7);
    EXPECT_EQ(monday, thursday) << "days 64 and 68 are both in week 9, whatever else was drawn";
    const std::vector<std::string> nextWeek = WeeklyRoadOf(engine::DateTime(2026, 3, 12));
    EXPECT_NE(nextWeek, thursday) << "day 71 is in week 10";
}

TEST_F(RunModifierTest, TheWeeklyRoadsModelsAreTheSameWhateverElseIsDrawnAndWhateverTheFrameRate)
{
    const std::vector<std::string> thursday = WeeklyRoadsLook(engine::DateTime(2026, 3, 5), k_Frame, 0);
    ASSERT_GE(thursday.size(), 40u);
    const std::vector<std::string> monday = WeeklyRoadsLook(engine::DateTime(2026, 3, 9), 1.0f / 20.0f, 7);
    EXPECT_EQ(monday, thursday) << "the same week's obstacles, pick-ups and scenery";
}

TEST_F(RunModifierTest, TheHubsWeeklyRoadRunsTheWeeksSeedWithoutAnOfferAndKeepsTheBestForTheHub)
{
    engine::Clock::SetFixedNow(engine::DateTime(2026, 12, 25, 10, 0));
    LoadoutState* hub = LoadHub();
    ASSERT_NE(hub, nullptr);
    record().ftueLevel = FTUE_LEVEL::GAME_STARTED;
    hub->Enter(nullptr); // entered again after the garage lesson: the hub shows all its controls
    auto* state = engine::SceneManager::FindObjectOfType<GameState>(true);
    const int normalSeed = state->trackManager->trackSeed();
    EXPECT_EQ(hub->weeklyBestText->text(), "Best this week: 0");
    auto* weekly = hub->GetComponent<engine::ScreenLayout>()->Find<engine::Button>("Display/Safe/WeeklyRoad");
    ASSERT_NE(weekly, nullptr);
    ASSERT_TRUE(weekly->gameObject().activeInHierarchy());
    weekly->Press();
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() != state; ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_EQ(GameManager::instance()->topState(), state);
    const Modifier* modifier = state->currentModifier.get();
    ASSERT_NE(dynamic_cast<const SeededRun*>(modifier), nullptr);
    EXPECT_EQ(state->trackManager->trackSeed(), 202651) << "2026, day 359: week 51";
    EXPECT_TRUE(state->trackManager->ownLayoutStream());
    StepUntilMoving(*state);
    Step(60, k_Frame);
    const int score = state->trackManager->score();
    ASSERT_GT(score, 0);
    state->car()->SetCurrentLife(0);
    ASSERT_TRUE(StepToTheResultsWithoutAnOffer(*state, 3.0f)) << "the weekly road has no continue";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SeededRun::BEST_TAG), score);
    EXPECT_EQ(state->trackManager->trackSeed(), normalSeed) << "the normal run keeps its own seed";
    EXPECT_FALSE(state->trackManager->ownLayoutStream()) << "and shares the engine's generator";
    BackToTheHub();
    EXPECT_EQ(hub->weeklyBestText->text(), "Best this week: " + std::to_string(score));

    engine::Clock::SetFixedNow(engine::DateTime(2027, 1, 2, 10, 0));
    hub->Refresh();
    EXPECT_EQ(hub->weeklyBestText->text(), "Best this week: 0") << "a new week starts from none";

    hub->runButton->Press();
    for (int frame = 0; frame < 120 && GameManager::instance()->topState() != state; ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_EQ(GameManager::instance()->topState(), state);
    modifier = state->currentModifier.get();
    EXPECT_EQ(typeid(*modifier), typeid(Modifier)) << "the play button runs a normal run";
    EXPECT_EQ(state->trackManager->trackSeed(), normalSeed);
}

TEST_F(RunModifierTest, AWeeklyRunBelowTheWeeksBestLeavesTheBestAlone)
{
    engine::Clock::SetFixedNow(engine::DateTime(2026, 12, 25, 10, 0));
    const SeededRun week;
    engine::PlayerPrefs::SetInt(SeededRun::WEEK_TAG, week.trackSeed());
    engine::PlayerPrefs::SetInt(SeededRun::BEST_TAG, 100000);
    GameState* state = BeginRunWith(std::make_shared<SeededRun>());
    ASSERT_NE(state, nullptr);
    StepUntilMoving(*state);
    state->car()->SetCurrentLife(0);
    ASSERT_TRUE(StepToTheResultsWithoutAnOffer(*state, 3.0f));
    EXPECT_EQ(week.bestScore(), 100000);
}

} // namespace
