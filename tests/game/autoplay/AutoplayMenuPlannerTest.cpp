/*
 * Drives the menu planner with fake visits and checks which ones it begins, in what order, and
 * when it lets the run start. The fakes write what happens to them into the fixture's journal, so
 * a test reads the outcome from the order of its strings. Where draws matter a test seeds the
 * planner, plans a stay and steps until the planner answers false. No real screen is involved:
 * whether a visit is offered or open is a flag the test sets.
 */
#include "game/autoplay/AutoplayMenuPlanner.h"

#include "engine/core/GameObject.h"
#include "game/autoplay/AutoplaySession.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A visit that is offered or not, may be open already, and lasts a given number of steps; it notes each step.
class FakeVisit : public AutoplayMenuVisit
{
public:
    FakeVisit(std::string name, std::vector<std::string>& journal)
        : m_Name(std::move(name)), m_Journal(journal)
    {
    }

    const std::string& name() const override { return m_Name; }
    bool Offered(const AutoplaySession&) const override { return offered; }
    bool IsOpen() const override { return open; }
    void Begin(bool alreadyOpen) override
    {
        m_Journal.push_back(m_Name + (alreadyOpen ? " on its screen" : " from the hub"));
        m_Left = steps;
    }
    bool Step(AutoplaySession&) override
    {
        m_Journal.push_back(m_Name + " step");
        // Stays open only while steps are left, and a closed visit is never opened here. With two
        // steps and open set it is still open after the first and closed after the second, so the
        // planner does not find the same screen open once more.
        open = --m_Left > 0 && open;
        return m_Left <= 0;
    }

    bool offered = true;
    bool open = false;
    // Read by Begin, so it has to be set before the visit begins; a change made later leaves the
    // visit under way as it is.
    int steps = 2;

private:
    std::string m_Name;
    std::vector<std::string>& m_Journal;
    int m_Left = 0;
};

class AutoplayMenuPlannerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        bot = engine::GameObject::Create("Bot")->AddComponent<AutoplaySession>();
    }

    FakeVisit& Add(const std::string& name)
    {
        auto visit = std::make_shared<FakeVisit>(name, journal);
        planner.Add(visit);
        return *visit;
    }

    // Steps until the planner lets the run start; answers the steps taken.
    int StepToTheRun()
    {
        int steps = 0;
        // The cap ends the loop when the planner never answers false: the count then stops at 100
        // and the test goes on to its checks instead of hanging.
        while (planner.Step(*bot) && steps < 100)
        {
            ++steps;
        }
        return steps;
    }

    // Which visits a stay drew, over many stays with one seed.
    std::vector<std::string> Stays(uint32_t seed, int stays)
    {
        planner.Seed(seed);
        std::vector<std::string> drawn;
        for (int stay = 0; stay < stays; ++stay)
        {
            journal.clear();
            planner.PlanStay(false);
            StepToTheRun();
            std::string names;
            for (const std::string& entry : journal)
            {
                // Only a beginning from the hub counts, cut to its first letter, so the visits
                // need names that differ there. A stay that began a and c gives "ac"; one that
                // drew nothing gives an empty string.
                names += entry.find("from the hub") != std::string::npos ? entry.substr(0, 1) : "";
            }
            drawn.push_back(names);
        }
        return drawn;
    }

    AutoplaySession* bot = nullptr; // the visits are fakes: they press nothing
    AutoplayMenuPlanner planner;
    std::vector<std::string> journal;
};

TEST_F(AutoplayMenuPlannerTest, AStayMakesItsDrawnVisitsOneAfterTheOtherThenLetsTheRunStart)
{
    Add("a");
    Add("b");
    Add("c");
    const std::vector<std::string> stays = Stays(7, 40);
    int visits = 0;
    bool sometimesAll = false;
    bool sometimesNone = false;
    for (const std::string& stay : stays)
    {
        // In the order the visits were added, each at most once.
        EXPECT_TRUE(stay == "" || stay == "a" || stay == "b" || stay == "c" || stay == "ab" || stay == "ac" ||
                    stay == "bc" || stay == "abc")
            << stay;
        visits += static_cast<int>(stay.size());
        sometimesAll = sometimesAll || stay == "abc";
        sometimesNone = sometimesNone || stay.empty();
    }
    // An even chance each: about half of the 120 possible visits.
    EXPECT_GT(visits, 40);
    EXPECT_LT(visits, 80);
    EXPECT_TRUE(sometimesAll);
    EXPECT_TRUE(sometimesNone);
    EXPECT_EQ(Stays(7, 40), stays) << "the same seed draws the same stays";
}

TEST_F(AutoplayMenuPlannerTest, EachVisitIsSteppedUntilItIsOverAndAVisitNotOfferedIsSkipped)
{
    FakeVisit& a = Add("a");
    FakeVisit& b = Add("b");
    a.steps = 3;
    b.offered = false;
    planner.Seed(1);
    // A stay may draw nothing at all, so stays are planned until one leaves something in the
    // journal.
    for (int stay = 0; stay < 20 && journal.empty(); ++stay)
    {
        planner.PlanStay(false);
        StepToTheRun();
    }
    const std::vector<std::string> expected = {"a from the hub", "a step", "a step", "a step"};
    ASSERT_GE(journal.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4), expected);
    for (const std::string& entry : journal)
    {
        EXPECT_EQ(entry.find("b "), std::string::npos) << "b was not offered: " << entry;
    }
}

TEST_F(AutoplayMenuPlannerTest, TheOnboardingPlansNoVisitButAScreenOpenedAnotherWayIsVisitedFromItsScreen)
{
    Add("a");
    FakeVisit& garage = Add("g");
    planner.Seed(3);
    planner.PlanStay(true);
    EXPECT_EQ(StepToTheRun(), 0) << "nothing planned during the onboarding";
    garage.open = true;
    EXPECT_TRUE(planner.Step(*bot));
    EXPECT_EQ(journal.front(), "g on its screen");
    StepToTheRun();
    EXPECT_EQ(journal.back(), "g step");
    EXPECT_FALSE(planner.Step(*bot));
}

TEST_F(AutoplayMenuPlannerTest, ClearingForgetsTheVisitUnderWay)
{
    FakeVisit& a = Add("a");
    a.steps = 10;
    a.open = true; // opened another way: visited at once
    planner.Step(*bot);
    planner.Step(*bot);
    // Closed before Clear, since a screen still open would be visited again as one opened another
    // way.
    a.open = false;
    planner.Clear();
    EXPECT_FALSE(planner.Step(*bot));
    // Two planner steps leave three entries because the beginning shares a planner step with the
    // visit's own first step.
    EXPECT_EQ(journal.size(), 3u) << "the visit began and took two steps, no more";
}

} // namespace
