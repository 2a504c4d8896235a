#pragma once
// Which screens the bot visits on a stay at the hub, and in what order: each visit it knows is drawn with an
// even chance (seeded) when the bot arrives at the hub past the onboarding, and the drawn ones are made one
// after the other before the bot starts the next run. A screen that some other way opened over the hub (the
// results screen's garage button, a reward shown on arrival) is visited first, from its own screen. New
// screens join by adding their visit.
#include "game/autoplay/AutoplayMenuVisit.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

class AutoplayMenuPlanner
{
public:
    // Game seconds between two steps of a visit: a screen answers one tap before the next.
    static constexpr double k_StepSeconds = 0.3;

    void Add(std::shared_ptr<AutoplayMenuVisit> visit) { m_Visits.push_back(std::move(visit)); }
    void Seed(uint32_t seed) { m_Choices.seed(seed); }
    const std::vector<std::shared_ptr<AutoplayMenuVisit>>& visits() const { return m_Visits; }

    // A new stay at the hub: draws its visits (none during the onboarding, which has its own path).
    void PlanStay(bool onboarding);
    // Forgets the stay's visits, the one under way too.
    void Clear();
    // Steps the visit under way, or begins the next; false when nothing is left to do and the run may start.
    bool Step(AutoplaySession& bot);

private:
    std::vector<std::shared_ptr<AutoplayMenuVisit>> m_Visits;
    std::deque<AutoplayMenuVisit*> m_Planned;
    AutoplayMenuVisit* m_Current = nullptr;
    std::mt19937 m_Choices;
};
