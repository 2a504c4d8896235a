#pragma once
// Whether the lane changes a segment forces fit the road it leaves for them at top speed. A lane that a piece
// the car can neither jump nor slide under closes in a row pins the car to the other lanes there; between two
// such rows the car glides sideways at the lane-change speed while the track carries it forward, so the road
// between the two pieces must hold that glide plus the car's own length. Jumps and slides go on during the
// glide, but in a row that asks a jump in one lane the car crosses and a slide in another it can only keep to
// one lane: such a row ends the stretch the glide may use. A lane with raised ground (a ramp and the platform
// after it) is entered before its ramp starts, never from the side.
#include "SegmentRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace lane_swings
{
using segment_routes::Need;
using segment_routes::Row;

// The rule's inputs, all in world units and seconds.
struct Rule
{
    float laneWidth = 0.0f;       // between two lanes' centres
    float rowDepth = 0.0f;        // the length of a row
    float laneChangeSpeed = 0.0f; // the car's sideways speed
    float topSpeed = 0.0f;        // the car's highest forward speed
    float carLength = 0.0f;       // the car's hit box along the road
    float pieceDepth = 0.0f;      // the deepest obstacle model, standing at the middle of its row
    float slack = 0.0f;           // room for a player a little late

    // The road a glide over `lanes` lanes takes, with the car clear of both pieces.
    float RoadFor(int lanes) const
    {
        return static_cast<float>(lanes) * laneWidth / laneChangeSpeed * topSpeed + carLength + slack;
    }
    // The road between the pieces of two rows.
    float RoadBetween(int fromRow, int toRow) const
    {
        return static_cast<float>(toRow - fromRow) * rowDepth - pieceDepth;
    }
    // How much sooner than a row's piece the car must be in a lane whose raised ground began `rowsBefore`
    // rows before, with the start of that row.
    float RaisedLead(int rowsBefore) const
    {
        return static_cast<float>(rowsBefore) * rowDepth + 0.5f * (rowDepth - pieceDepth);
    }
};

inline bool Pins(const Row& row)
{
    return std::any_of(row.need.begin(), row.need.end(), [](Need need) { return need == Need::Block; });
}

inline Row Mirrored(Row row)
{
    std::reverse(row.need.begin(), row.need.end());
    std::reverse(row.ramp.begin(), row.ramp.end());
    std::reverse(row.platform.begin(), row.platform.end());
    std::reverse(row.moverPath.begin(), row.moverPath.end());
    return row;
}

inline std::vector<Row> Mirrored(std::vector<Row> rows)
{
    std::transform(rows.begin(), rows.end(), rows.begin(), [](const Row& row) { return Mirrored(row); });
    return rows;
}

// Whether one move gets the car through every lane from `from` to `to` in that row.
inline bool CrossesAtOnce(const Row& row, int from, int to)
{
    Need need = Need::Free;
    for (int lane = std::min(from, to); lane <= std::max(from, to); ++lane)
    {
        need = segment_routes::Combine(need, row.need[static_cast<size_t>(lane)]);
    }
    return need != Need::Block;
}

// Whether the car, in lane `from` at the pinning row `fromRow`, can be in lane `to` at the pinning row
// `toRow`: the longest stretch of road between them whose rows it can cross at once must hold the glide; the
// last stretch ends `lead` sooner.
inline bool Glides(const Rule& rule, const std::vector<Row>& rows, int fromRow, int from, int toRow, int to,
                   float lead = 0.0f)
{
    if (from == to)
    {
        return true;
    }
    float longest = 0.0f;
    int stretchStart = fromRow;
    for (int row = fromRow + 1; row <= toRow; ++row)
    {
        // Rows before the segment's first are the open end of the one before it.
        if (row == toRow || (row >= 0 && !CrossesAtOnce(rows[static_cast<size_t>(row)], from, to)))
        {
            longest = std::max(longest, rule.RoadBetween(stretchStart, row) - (row == toRow ? lead : 0.0f));
            stretchStart = row;
        }
    }
    return longest >= rule.RoadFor(std::abs(to - from));
}

// How many rows up to `row` the lane's ground has been raised (a ramp or a platform) without a break.
inline int RaisedRowsUpTo(const std::vector<Row>& rows, int row, int lane)
{
    int count = 0;
    for (int at = row; at >= 0; --at, ++count)
    {
        const Row& here = rows[static_cast<size_t>(at)];
        if (!here.ramp[static_cast<size_t>(lane)] && !here.platform[static_cast<size_t>(lane)])
        {
            break;
        }
    }
    return count;
}

// A forced glide that does not fit: where it starts and ends.
struct Squeeze
{
    int fromRow = 0;
    int toRow = 0;
};

// Where the car comes in: the lanes it may be in, and the row before the segment's first where it was last
// pinned to them (none: it may be in them from the start).
struct Entry
{
    std::set<int> lanes = {0, 1, 2};
    std::optional<int> pinRow;
};

// The first pinning row the car cannot reach in any lane it is let through, from the pinning row before it;
// none when every pinning row can be met at top speed.
inline std::optional<Squeeze> FindSqueeze(const Rule& rule, const std::vector<Row>& rows,
                                          const Entry& entry = {})
{
    std::set<int> lanes = entry.lanes;
    std::optional<int> lastPin = entry.pinRow;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    {
        if (!Pins(rows[static_cast<size_t>(row)]))
        {
            continue;
        }
        std::set<int> reached;
        for (int to = 0; to < 3; ++to)
        {
            if (rows[static_cast<size_t>(row)].need[static_cast<size_t>(to)] == Need::Block)
            {
                continue;
            }
            // Raised ground is never climbed from the side: the car comes into the lane before its ramp.
            const int raisedFor = RaisedRowsUpTo(rows, row, to);
            for (int from : lanes)
            {
                const float lead = from != to && raisedFor > 0 ? rule.RaisedLead(raisedFor - 1) : 0.0f;
                if (!lastPin || Glides(rule, rows, *lastPin, from, row, to, lead))
                {
                    reached.insert(to);
                }
            }
        }
        if (reached.empty())
        {
            return Squeeze{lastPin.value_or(-1), row};
        }
        lanes = std::move(reached);
        lastPin = row;
    }
    return std::nullopt;
}

} // namespace lane_swings
