#pragma once
// Whether a car can get through a segment: its rows read back as what each lane asks of the player, and a
// search over lane changes, jumps and slides. The rules are those of the car's jump, which rises 0.2 per unit
// driven for ten units and lands about three rows after taking off: over the row after the obstacle it is
// still high (low and floating bars pass beneath it, a raised bar does not), in the second row after it is
// coming down and can do nothing, and in the third it can slide but not yet jump again. One lane change fits
// between two rows; a platform is reached only from a ramp in its lane, or from the platform beside it. A
// movable ramp or platform slides towards the car once the car passes its trigger, so the car meets it
// earlier the slower the car drives: it is read where a car of the given speed meets it.
#include "game/scenes/MainScene.h"
#include "game/track/catalogue/ThemeData.h"
#include "game/track/placeholders/ObstacleController.h"
#include "game/track/placeholders/TriggerableController.h"
#include "game/track/placeholders/WalkableController.h"
#include "game/track/run/RowController.h"
#include "game/track/run/SegmentController.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace segment_routes
{

// What a lane of a row asks of the player, from the easiest.
enum class Need
{
    Free,
    JumpOrSlide,
    Jump,
    Slide,
    Block,
};

struct Row
{
    std::array<Need, 3> need{Need::Free, Need::Free, Need::Free};
    std::array<bool, 3> ramp{};
    std::array<bool, 3> platform{};
    // Blocked only by a mover on its way towards the car: at a seam the car sees it coming from any lane.
    std::array<bool, 3> moverPath{};
};

// Two demands on one lane: the move that meets both, or Block when none does.
inline Need Combine(Need a, Need b)
{
    if (a == b || b == Need::Free)
    {
        return a;
    }
    if (a == Need::Free)
    {
        return b;
    }
    if (a == Need::Block || b == Need::Block)
    {
        return Need::Block;
    }
    if (a == Need::JumpOrSlide)
    {
        return b;
    }
    if (b == Need::JumpOrSlide)
    {
        return a;
    }
    return Need::Block; // a jump and a slide at once
}

inline Need NeedOf(ObstacleController::ObstacleType type)
{
    using Type = ObstacleController::ObstacleType;
    switch (type)
    {
    case Type::Up:
    case Type::DoubleJump:
    case Type::LaneJump:
        return Need::Jump;
    case Type::Down:
        return Need::Slide;
    case Type::Both:
    case Type::LaneTackle:
        return Need::JumpOrSlide;
    case Type::Full:
    case Type::Double:
        return Need::Block;
    }
    return Need::Block;
}

// Lanes a piece covers from where it stands: `slot` is 0, 1, 2 for the lanes, 3 between left and centre,
// 4 between centre and right. Two-lane pieces set in a lane reach into both neighbours.
inline std::vector<int> LanesCovered(ObstacleController::ObstacleType type, int slot)
{
    using Type = ObstacleController::ObstacleType;
    if (type == Type::LaneJump || type == Type::LaneTackle)
    {
        return {0, 1, 2};
    }
    if (slot == 3)
    {
        return {0, 1};
    }
    if (slot == 4)
    {
        return {1, 2};
    }
    if (type == Type::Double || type == Type::DoubleJump)
    {
        std::vector<int> lanes;
        for (int lane = slot - 1; lane <= slot + 1; ++lane)
        {
            if (lane >= 0 && lane <= 2)
            {
                lanes.push_back(lane);
            }
        }
        return lanes;
    }
    return {slot};
}

inline int PlatformRows(WalkableController::WalkableType type)
{
    using Type = WalkableController::WalkableType;
    return type == Type::WalkableLenght1   ? 1
           : type == Type::WalkableLenght2 ? 2
           : type == Type::WalkableLenght3 ? 3
                                           : 0;
}

// How many rows earlier than it is set a car driving at `carSpeed` meets a movable walkable that sets off
// `rowsAhead` rows before the car reaches it: both close the distance together.
inline int RowsEarlier(float rowsAhead, float carSpeed)
{
    const float sliding = ThemeData::walkableMovableSpeed;
    return static_cast<int>(std::round(rowsAhead * sliding / (carSpeed + sliding)));
}

// The rows of a segment template as a car of `carSpeed` meets them. A mover blocks its lane from where it is
// set off up to where it stands; a falling piece blocks the row it falls into; a movable walkable stands
// where the car meets it.
inline std::vector<Row> ReadRows(const SegmentController& segment, float carSpeed = MainScene::k_CarMinSpeed)
{
    std::vector<Row> rows(segment.rows.size());
    // Movable walkables of a lane set off by one trigger slide together (a ramp and its platform): all are
    // met as early as the first of them.
    std::map<std::pair<int, int>, int> earlier;
    for (size_t r = 0; r < segment.rows.size(); ++r)
    {
        const RowController* row = segment.rows[r].Get();
        const engine::GameObject* lanes[3] = {row != nullptr ? row->left.Get() : nullptr,
                                              row != nullptr ? row->center.Get() : nullptr,
                                              row != nullptr ? row->right.Get() : nullptr};
        for (int lane = 0; lane < 3; ++lane)
        {
            for (const WalkableController* walkable :
                 lanes[lane] != nullptr ? lanes[lane]->GetComponentsInChildren<WalkableController>(true)
                                        : std::vector<WalkableController*>{})
            {
                const int trigger =
                    static_cast<int>(r) + static_cast<int>(std::floor(walkable->triggerDistance));
                if (walkable->isMovable && earlier.find({lane, trigger}) == earlier.end())
                {
                    earlier[{lane, trigger}] =
                        RowsEarlier(static_cast<float>(static_cast<int>(r) - trigger), carSpeed);
                }
            }
        }
    }
    const auto metRow = [&](size_t r, int lane, const WalkableController& walkable)
    {
        if (!walkable.isMovable)
        {
            return r;
        }
        const int trigger = static_cast<int>(r) + static_cast<int>(std::floor(walkable.triggerDistance));
        return static_cast<size_t>(std::max(0, static_cast<int>(r) - earlier[{lane, trigger}]));
    };
    for (size_t r = 0; r < segment.rows.size(); ++r)
    {
        const RowController* row = segment.rows[r].Get();
        if (row == nullptr)
        {
            continue;
        }
        const engine::GameObject* slots[5] = {row->left.Get(), row->center.Get(), row->right.Get(),
                                              row->centerLeft.Get(), row->centerRight.Get()};
        for (int slot = 0; slot < 5; ++slot)
        {
            if (slots[slot] == nullptr)
            {
                continue;
            }
            for (const ObstacleController* obstacle :
                 slots[slot]->GetComponentsInChildren<ObstacleController>(true))
            {
                for (int lane : LanesCovered(obstacle->type, slot))
                {
                    rows[r].need[static_cast<size_t>(lane)] =
                        Combine(rows[r].need[static_cast<size_t>(lane)], NeedOf(obstacle->type));
                }
            }
            if (slot > 2)
            {
                continue;
            }
            const auto lane = static_cast<size_t>(slot);
            for (const WalkableController* walkable :
                 slots[slot]->GetComponentsInChildren<WalkableController>(true))
            {
                const int length = PlatformRows(walkable->type);
                const size_t met = metRow(r, slot, *walkable);
                if (length == 0)
                {
                    rows[met].ramp[lane] = true;
                }
                for (size_t covered = met;
                     covered < met + static_cast<size_t>(length) && covered < rows.size(); ++covered)
                {
                    rows[covered].platform[lane] = true;
                }
            }
            for (const TriggerableController* triggerable :
                 slots[slot]->GetComponentsInChildren<TriggerableController>(true))
            {
                size_t from = r;
                if (triggerable->type == TriggerableType::Movable)
                {
                    const float start = static_cast<float>(r) + std::floor(triggerable->triggerDistance);
                    from = static_cast<size_t>(std::max(0.0f, start));
                }
                else if (triggerable->type != TriggerableType::FallFromSky)
                {
                    continue;
                }
                for (size_t blocked = from; blocked <= r; ++blocked)
                {
                    rows[blocked].moverPath[lane] = blocked < r && rows[blocked].need[lane] != Need::Block;
                    rows[blocked].need[lane] = Need::Block;
                }
            }
        }
    }
    return rows;
}

// Where the car is between two rows: its lane, whether it is up on a platform, and how many rows ago it
// jumped (0: it is on the ground).
struct State
{
    int lane = 0;
    bool onPlatform = false;
    int rowsSinceJump = 0;

    auto operator<=>(const State&) const = default;
};

// The states a car can be in after `row`, coming from `before`.
inline std::vector<State> Step(const std::vector<Row>& rows, int row, const State& before)
{
    std::vector<State> after;
    for (int lane = before.lane - 1; lane <= before.lane + 1; ++lane)
    {
        if (lane < 0 || lane > 2)
        {
            continue;
        }
        const Row& cell = rows[static_cast<size_t>(row)];
        const auto l = static_cast<size_t>(lane);
        if (cell.platform[l])
        {
            const bool fromRamp =
                row > 0 && lane == before.lane && rows[static_cast<size_t>(row - 1)].ramp[l];
            if (before.onPlatform || fromRamp)
            {
                after.push_back({lane, true, 0});
            }
            continue;
        }
        // Leaving a platform or the top of a ramp with nothing after it is a drop: like the end of a jump.
        const bool dropping = before.onPlatform ||
                              (row > 0 && rows[static_cast<size_t>(row - 1)].ramp[l] && lane == before.lane);
        const int since = dropping ? std::max(before.rowsSinceJump, 2) : before.rowsSinceJump;
        const Need need = cell.need[l];
        const auto next = [&](int rowsSinceJump) { after.push_back({lane, false, rowsSinceJump}); };
        switch (since)
        {
        case 1: // still high
            if (need == Need::Free || need == Need::Jump || need == Need::JumpOrSlide)
            {
                next(2);
            }
            break;
        case 2: // coming down
            if (need == Need::Free)
            {
                next(3);
            }
            break;
        case 3: // landed, not ready to jump
            if (need == Need::Free || need == Need::Slide || need == Need::JumpOrSlide)
            {
                next(0);
            }
            break;
        default:
            if (need == Need::Free || need == Need::Slide || need == Need::JumpOrSlide)
            {
                next(0);
            }
            if (need == Need::Jump || need == Need::JumpOrSlide)
            {
                next(1);
            }
            break;
        }
    }
    return after;
}

// How many rows at the start of a segment (at its end, with `fromEnd`) a car drives through in whatever lane
// it is in, without a lane change: nothing stands there that blocks a lane, and no ramp or platform.
inline int OpenRows(const std::vector<Row>& rows, bool fromEnd)
{
    int open = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[fromEnd ? rows.size() - 1 - i : i];
        for (size_t lane = 0; lane < 3; ++lane)
        {
            if ((row.need[lane] == Need::Block && !row.moverPath[lane]) || row.ramp[lane] ||
                row.platform[lane])
            {
                return open;
            }
        }
        ++open;
    }
    return open;
}

// Whether a car coming in on `startLane`, with two free rows before the segment, can reach its end.
inline bool Passable(const std::vector<Row>& segmentRows, int startLane)
{
    std::vector<Row> rows(2);
    rows.insert(rows.end(), segmentRows.begin(), segmentRows.end());
    std::set<State> states = {State{startLane, false, 0}};
    for (int row = 0; row < static_cast<int>(rows.size()) && !states.empty(); ++row)
    {
        std::set<State> next;
        for (const State& state : states)
        {
            for (const State& reached : Step(rows, row, state))
            {
                next.insert(reached);
            }
        }
        states = std::move(next);
    }
    return !states.empty();
}

} // namespace segment_routes
