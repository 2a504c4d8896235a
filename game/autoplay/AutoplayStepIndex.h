#pragma once
// A lane's spans asked, in constant time, whether they overlap or cover a stretch whose ends lie on step
// boundaries given as two lists of positions, one for the near end and one for the far end, each rising with
// its index. The answers are exactly those of comparing the spans with the very same positions: a span
// overlaps a stretch when its end lies beyond the stretch's near end and its start before the far end, and
// with rising positions each of the two holds from one index on, or up to one.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

template <int Bounds> class AutoplayStepIndex
{
public:
    using Positions = std::array<float, Bounds>;

    // Takes in spans with `from` and `to`: Overlaps(i, j) is then whether one of them has from < far[j] and
    // to > near[i]; Covers(i, j) whether one has from <= near[i] and to >= far[j].
    template <class Span> void Index(std::span<const Span> spans, const Positions& near, const Positions& far)
    {
        std::array<int, Bounds + 1> firstFarFrom{};
        firstFarFrom.fill(k_Never);
        std::array<int, Bounds + 1> coveredFarFrom{};
        for (const Span& span : spans)
        {
            if (std::isnan(span.from) || std::isnan(span.to))
            {
                continue; // it meets no stretch
            }
            // Overlapping: near[i] < to for i below reachedBy, far[j] > from for j from startsBy on.
            const int reachedBy = CountBelow(near, span.to);
            const int startsBy = CountAtMost(far, span.from);
            firstFarFrom[reachedBy] = std::min(firstFarFrom[reachedBy], startsBy);
            // Covering: near[i] >= from for i from beginsBy on, far[j] <= to for j below endsBy.
            const int beginsBy = CountBelow(near, span.from);
            const int endsBy = CountAtMost(far, span.to);
            coveredFarFrom[beginsBy] = std::max(coveredFarFrom[beginsBy], endsBy);
        }
        // A span that reaches beyond near[i] reaches beyond every near end before it.
        int first = k_Never;
        for (int i = Bounds; i >= 0; --i)
        {
            m_OverlapFrom[Slot(i)] = first;
            first = std::min(first, firstFarFrom[Slot(i)]);
        }
        int covered = 0;
        for (int i = 0; i < Bounds; ++i)
        {
            covered = std::max(covered, coveredFarFrom[Slot(i)]);
            m_CoverBelow[Slot(i)] = covered;
        }
    }

    bool Overlaps(int nearIndex, int farIndex) const { return farIndex >= m_OverlapFrom[Slot(nearIndex)]; }
    bool Covers(int nearIndex, int farIndex) const { return farIndex < m_CoverBelow[Slot(nearIndex)]; }

private:
    static constexpr int k_Never = Bounds + 1;

    static size_t Slot(int index) { return static_cast<size_t>(index); }
    static int CountBelow(const Positions& positions, float value)
    {
        return static_cast<int>(std::lower_bound(positions.begin(), positions.end(), value) -
                                positions.begin());
    }
    static int CountAtMost(const Positions& positions, float value)
    {
        return static_cast<int>(std::upper_bound(positions.begin(), positions.end(), value) -
                                positions.begin());
    }

    // Overlaps(i, j) from j = m_OverlapFrom[i] on; Covers(i, j) for j below m_CoverBelow[i].
    std::array<int, Bounds + 1> m_OverlapFrom{};
    std::array<int, Bounds> m_CoverBelow{};
};
