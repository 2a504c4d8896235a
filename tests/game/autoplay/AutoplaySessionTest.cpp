/*
 * Lets the bot play whole runs in the main scene and checks what a session leaves behind: one line
 * per run, a changed record, a log entry on where the run ended and the request to quit. Play
 * installs the session before the scene is loaded, steps frames until the quit request comes, then
 * cuts the collected output into lines for the tests to match. The last test needs no scene and
 * checks the wording of a line from given numbers.
 */
#include "MainSceneFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/vehicle/CharacterInputController.h"

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class AutoplaySessionTest : public MainSceneFixture
{
protected:
    // Plays until the session quits (or a long while has passed); answers the lines written.
    std::vector<std::string> Play(int runs, double runSeconds)
    {
        AutoplaySession::Settings settings;
        settings.runs = runs;
        settings.runSeconds = runSeconds;
        settings.seed = 7;
        settings.output = &m_Lines;
        AutoplaySession::Install(settings);
        GameState* state = LoadMain();
        if (state == nullptr)
        {
            // Without a scene there are no lines and track stays null, so the tests fail on their
            // own checks of these.
            return {};
        }
        track = state->trackManager.Get();
        // Each run gets 15 seconds beyond its time, at 60 frames to the second: two runs of 8
        // seconds may take (8 + 15) * 60 * 2 = 2760 frames.
        const int limit = static_cast<int>((runSeconds + 15.0) * 60.0) * runs;
        for (int frame = 0; frame < limit && !engine::Engine::quitRequested(); ++frame)
        {
            Step(1, k_Frame);
        }
        std::vector<std::string> lines;
        std::istringstream text(m_Lines.str());
        for (std::string line; std::getline(text, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

    TrackManager* track = nullptr;

private:
    // The session writes here through a pointer, so the stream is a member and outlives the call
    // to Play.
    std::ostringstream m_Lines;
};

TEST_F(AutoplaySessionTest, EachRunWritesItsLineAndTheSessionQuitsAfterTheLast)
{
    const std::vector<std::string> lines = Play(2, 8.0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(engine::Engine::quitRequested());
    const std::regex format(
        R"(run ([12]): distance (\d+\.\d) score (\d+) coins (\d+) gems (\d+)( paid (\d) gems to continue)?( \(time limit\))?)");
    int coins = 0;
    int gems = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, format)) << lines[i];
        EXPECT_EQ(std::stoi(match[1]), static_cast<int>(i + 1));
        EXPECT_GT(std::stod(match[2]), 0.0) << "the car got going";
        coins += std::stoi(match[4]);
        // Gems paid to continue left the purse again, so "gems 3 paid 2 gems" adds 1. The group is
        // converted only if it matched, as std::stoi throws on empty text.
        gems += std::stoi(match[5]) - (match[7].matched ? std::stoi(match[7]) : 0);
    }
    // What the runs picked up went into the record; a new record starts with 300 coins and 4 gems.
    EXPECT_EQ(record().coins, 300 + coins);
    EXPECT_EQ(record().premium, 4 + gems);
}

TEST_F(AutoplaySessionTest, ARunThatGoesOnTooLongIsStoppedAtTheLimit)
{
    const std::vector<std::string> lines = Play(1, 3.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(time limit)"), std::string::npos) << lines[0];
    // Three seconds from the run's start: a second of layout and countdown, then two of driving.
    EXPECT_LT(track->worldDistance(), 3.0f * MainScene::k_CarMaxSpeed);
}

TEST_F(AutoplaySessionTest, EveryRunLaysItsTrackOutFromTheSessionSeedPlusItsNumber)
{
    Play(2, 2.0);
    ASSERT_NE(track, nullptr);
    // The track holds the seed of the last run only, so two runs are played to see the number
    // added.
    EXPECT_EQ(track->trackSeed(), 7 + 1) << "run 1 from 7, run 2 from 8";
}

TEST_F(AutoplaySessionTest, TheLogTellsWhereEachRunEnded)
{
    // Made before Play, so that it is already listening when the run's end is logged.
    engine::LogCapture log;
    Play(1, 3.0);
    // Stopped by the time limit early in the tutorial zone: on the road, in some segment, and no crash to
    // name.
    const std::regex format(
        R"(Autoplay: run 1 reached the time limit in zone tutorial \(0, the run's zone 0\), )"
        R"(segment \w+ \(after [\w?]+\) row \d+, lane [012], height \d+\.\d\d, speed \d+\.\d; )"
        R"(answered \d+ lesson actions)");
    int found = 0;
    for (const engine::LogCapture::Line& line : log.Lines())
    {
        found += line.level == engine::LogLevel::Info && std::regex_match(line.message, format) ? 1 : 0;
    }
    EXPECT_EQ(found, 1);
}

TEST(AutoplaySessionDescribe, TheLineNamesTheRunAndItsNumbers)
{
    // The distance is cut to one decimal, 812.44 to 812.4, and the parts on the time limit and on
    // paid gems appear only when they apply.
    EXPECT_EQ(AutoplaySession::Describe({3, 812.44f, 845, 37, 1, false}),
              "run 3: distance 812.4 score 845 coins 37 gems 1");
    EXPECT_EQ(AutoplaySession::Describe({1, 9.0f, 9, 0, 0, true}),
              "run 1: distance 9.0 score 9 coins 0 gems 0 (time limit)");
    EXPECT_EQ(AutoplaySession::Describe({2, 30.0f, 30, 4, 3, false, 2}),
              "run 2: distance 30.0 score 30 coins 4 gems 3 paid 2 gems to continue");
}

} // namespace
