#pragma once
// The bot's plan: the road ahead cut into steps of equal length, three lanes wide, and the best way through
// it. Each lane says where an obstacle would stop the car, where the car must already be in the lane (a jump
// or a slide in the making, so it may not change into the lane there) and where its ground is raised (ramps
// and platforms, which the car drives off sideways but does not climb onto). The plan survives longest, then
// picks up the most, then changes lane the least; its first move is the one to make now. Pure arithmetic,
// nothing allocated.
#include <array>
#include <cstddef>
#include <limits>

class AutoplayPlanner
{
public:
    static constexpr int k_Steps = 96;
    static constexpr int k_MaxSpans = 16;
    static constexpr int k_Lanes = 3;

    // A stretch of road ahead, in world units from the car's front.
    struct Span
    {
        float from = 0.0f;
        float to = 0.0f;
    };

    template <int N> struct Spans
    {
        std::array<Span, N> items{};
        int count = 0;
        void Add(float from, float to)
        {
            if (count < N)
            {
                items[static_cast<size_t>(count++)] = Span{from, to};
            }
        }
        bool Overlaps(float from, float to) const
        {
            for (int i = 0; i < count; ++i)
            {
                const Span& span = items[static_cast<size_t>(i)];
                if (span.from < to && span.to > from)
                {
                    return true;
                }
            }
            return false;
        }
        // Whether one span reaches over the whole stretch.
        bool Covers(float from, float to) const
        {
            for (int i = 0; i < count; ++i)
            {
                const Span& span = items[static_cast<size_t>(i)];
                if (span.from <= from && span.to >= to)
                {
                    return true;
                }
            }
            return false;
        }
    };

    struct Lane
    {
        Spans<k_MaxSpans> blocked; // where the car's front may not be
        Spans<k_MaxSpans> locked;  // where the car may not arrive by a lane change
        Spans<k_MaxSpans> raised;  // ground above the road
        Spans<k_MaxSpans> pickups; // a pick-up, where the car's front passes it
        Spans<k_MaxSpans> avoided; // better not driven over (a boost pad)
    };

    struct Road
    {
        std::array<Lane, k_Lanes> lanes;
        int currentLane = 1;
        float stepLength = 1.0f;
        // A lane change started at step s: the car is off the old lane's content from s + leaveSteps on, on
        // the new lane's from s + enterSteps on, and settled in it at s + changeSteps.
        int leaveSteps = 1;
        int enterSteps = 1;
        int changeSteps = 2;
        // Both lanes across in one go (the second key pressed while the car is still crossing): off the
        // middle lane's content from s + crossSteps on, on the far lane's from s + farEnterSteps, settled at
        // s + acrossSteps.
        int crossSteps = 3;
        int farEnterSteps = 3;
        int acrossSteps = 4;
        // The bot acts once a frame: a lane change can start only every this many steps (at least 1).
        int frameSteps = 1;
        // No lane change can start from here on (the tutorial has the steering).
        float steeringEnds = std::numeric_limits<float>::max();
        int preferredLane = -1; // where the plan must end, if it can
    };

    // -1 (left), 0 (stay) or +1 (right).
    static int FirstMove(const Road& road);

private:
    struct Value
    {
        int reach = 0; // steps survived
        float worth = 0.0f;
        int move = 0;
    };
    using Table = std::array<std::array<Value, k_Lanes>, k_Steps + 1>;
    static bool Better(const Value& a, const Value& b);
    // Whether a change that arrives at `arrived` and costs `cost` could come out better than `best`: what
    // it drives over on the way only costs more. When it could not, the change need not be looked at.
    static bool MayBeBetter(Value arrived, float cost, const Value& best);
    // The best way on from `step` in an outer lane that crosses straight to the other outer lane; reach -1
    // when the crossing is not possible there, or cannot beat `best`.
    static Value Across(const Road& road, const Table& value, int step, int lane, const Value& best);
    static bool Blocked(const Road& road, int lane, int fromStep, int toStep);
};
