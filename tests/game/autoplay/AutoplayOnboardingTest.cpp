#include "MainSceneFixture.h"

#include "game/autoplay/AutoplaySession.h"
#include "game/track/placeholders/TriggerableTutorialController.h"
#include "game/track/run/SegmentController.h"
#include "game/ui/TutorialUI.h"
#include "game/vehicle/CharacterInputController.h"

#include "engine/core/Time.h"
#include "game/track/placeholders/TutorialState.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Tutorial = TriggerableTutorialController;

// One action marker of the lesson as the run met it.
struct Answer
{
    Direction asked = Direction::None;
    int framesWaited = 0;
    bool moved = false; // the car made the asked move as the world went on
};

// The bot's first run on a new record: the guided lesson and what comes after it.
class AutoplayOnboardingTest : public MainSceneFixture
{
protected:
    static constexpr int k_MostFrames = 150 * 60;
    static constexpr const char* k_TutorialZone = "tutorial"; // the first zone of every run

    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        MainSceneFixture::TearDown();
    }

    // Plays the first run until the car is in a zone other than the tutorial's, the run ends or time runs
    // out.
    void PlayIntoTheNextZone()
    {
        AutoplaySession::Settings settings;
        settings.runs = 1;
        settings.runSeconds = k_MostFrames / 60.0;
        settings.seed = 7;
        AutoplaySession::Install(settings);
        state = LoadMain();
        track = state != nullptr ? state->trackManager.Get() : nullptr;
        ASSERT_NE(track, nullptr);
        car = track->characterController.Get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(record().ftueLevel, FTUE_LEVEL::ONBOARDING) << "a new record starts with the guided lesson";
        EXPECT_EQ(ThemeDatabase::GetZone(0).name, k_TutorialZone);
        for (int frame = 0; frame < k_MostFrames && state->isRunning() && zoneName == k_TutorialZone; ++frame)
        {
            const int laneBefore = car->GetCurrentLane();
            Step(1, k_Frame);
            Follow(laneBefore);
            zoneName = CarZone();
        }
        if (!state->isRunning())
        {
            ended = AutoplaySession::DescribeEnd(*track);
        }
    }

    void Follow(int laneBefore)
    {
        if (TutorialState::Instance()->isTutorialActionActive)
        {
            if (!m_Waiting)
            {
                answers.push_back({ShownMarkerDirection(), 0, false});
            }
            ++answers.back().framesWaited;
        }
        else if (m_Waiting)
        {
            answers.back().moved = MadeMove(answers.back().asked, laneBefore);
        }
        m_Waiting = TutorialState::Instance()->isTutorialActionActive;
    }

    // The move of the marker whose hint is on screen.
    static Direction ShownMarkerDirection()
    {
        for (const Tutorial* marker : engine::SceneManager::FindObjectsOfType<Tutorial>())
        {
            const TutorialUI* hint = marker->tutorialUI.Get();
            if (hint != nullptr && hint->transform().parent()->gameObject().activeInHierarchy())
            {
                return marker->direction;
            }
        }
        return Direction::None;
    }

    bool MadeMove(Direction asked, int laneBefore) const
    {
        switch (asked)
        {
        case Direction::Left:
            return car->GetCurrentLane() == laneBefore - 1;
        case Direction::Right:
            return car->GetCurrentLane() == laneBefore + 1;
        case Direction::Up:
            return car->isJumping();
        case Direction::Down:
            return car->isSliding();
        case Direction::None:
            return false;
        }
        return false;
    }

    std::string CarZone() const
    {
        const SegmentController* segment = track->currentSegment();
        if (segment == nullptr || !ThemeDatabase::HasZone(segment->assignedZoneIndex))
        {
            return zoneName;
        }
        return ThemeDatabase::GetZone(segment->assignedZoneIndex).name;
    }

    GameState* state = nullptr;
    TrackManager* track = nullptr;
    CharacterInputController* car = nullptr;
    std::vector<Answer> answers;
    std::string zoneName = k_TutorialZone;
    std::string ended; // where the run ended, when it did

private:
    bool m_Waiting = false;
};

// While the record is onboarding, every tutorial entry of the zone's pattern lays the guided lesson out; the
// shipped pattern has one, so a new player meets the lesson once per run.
TEST_F(AutoplayOnboardingTest, TheBotAnswersEveryMarkerOfTheLessonAndDrivesOnIntoTheNextZone)
{
    PlayIntoTheNextZone();
    ASSERT_NE(track, nullptr);
    const std::vector<LevelEditorEnums::SegmentType>& pattern =
        ThemeDatabase::Instance()->data->tutorialProgressionPattern;
    const auto lessons = std::count(pattern.begin(), pattern.end(), LevelEditorEnums::SegmentType::Tutorial);
    ASSERT_EQ(lessons, 1) << "the content teaches once: the other entries are practice";
    const Direction lesson[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    ASSERT_EQ(answers.size(), static_cast<size_t>(lessons) * std::size(lesson))
        << "markers met in " << lessons << " lessons; the run: " << (ended.empty() ? "goes on" : ended);
    for (size_t i = 0; i < answers.size(); ++i)
    {
        EXPECT_EQ(answers[i].asked, lesson[i % std::size(lesson)]) << "marker " << i;
        // The key goes down the frame after the bot presses it, and the marker sees it in that frame.
        EXPECT_LE(answers[i].framesWaited, 2) << "marker " << i << " waited for its move";
        EXPECT_TRUE(answers[i].moved) << "marker " << i << ": the car did not make the asked move";
    }
    EXPECT_TRUE(TutorialState::Instance()->isTutorialEnd)
        << "the lesson's end marker or the zone's tunnel ends the tutorial";
    // The zone after the tutorial is drawn from the record's available zones.
    EXPECT_NE(zoneName, k_TutorialZone) << "the run ended in the tutorial zone: " << ended;
    EXPECT_TRUE(state->isRunning());
}

} // namespace
