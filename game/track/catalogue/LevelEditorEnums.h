#pragma once
// The kinds of the track's authoring model: what a row holds in its lanes, between them and on the roadside,
// the difficulty type of a segment and the progression a zone follows.
#include <cstdint>

struct LevelEditorEnums
{
    enum class SingleSlot : int32_t
    {
        Empty = 0,
        Obstacle = 1,
        Walkable = 2,
        Triggerable = 3,
    };

    enum class DoubleSlot : int32_t
    {
        Empty = 0,
        Obstacle = 1,
    };

    enum class Collectable : int32_t
    {
        Empty = 0,
        Collectable = 1,
    };

    enum class Environment : int32_t
    {
        Empty = 0,
        Environment = 1,
    };

    enum class SegmentType : int32_t
    {
        Tutorial = 0,
        Easy = 1,
        Medium = 2,
        MediumMovable = 3,
        Hard = 4,
        HardMovable = 5,
        Reward = 6,
        Powerup = 7,
    };

    enum class ZoneType : int32_t
    {
        Tutorial = 0,
        FirstZone = 1,
        DefaultZone = 2,
    };
};
