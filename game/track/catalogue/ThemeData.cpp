/*
 * Maps a segment type or zone type to the matching list inside the asset, handing out a pointer to
 * the list itself rather than a copy, so changes made through SegmentsOfType change the catalogue.
 */
#include "game/track/catalogue/ThemeData.h"

std::vector<SegmentController*>* ThemeData::SegmentsOfType(LevelEditorEnums::SegmentType type)
{
    using T = LevelEditorEnums::SegmentType;
    switch (type)
    {
    case T::Tutorial:
        return &tutorialSegments;
    case T::Easy:
        return &easySegments;
    case T::Medium:
        return &mediumSegments;
    case T::MediumMovable:
        return &mediumMovableSegments;
    case T::Hard:
        return &hardSegments;
    case T::HardMovable:
        return &hardMovableSegments;
    case T::Reward:
        return &rewardSegments;
    case T::Powerup:
        return &powerupSegments;
    }
    // Reached only by a number cast to the enum that matches no case above; ThemeDatabase logs it
    // and gives up.
    return nullptr;
}

const std::vector<LevelEditorEnums::SegmentType>*
ThemeData::PatternOf(LevelEditorEnums::ZoneType zoneType) const
{
    switch (zoneType)
    {
    case LevelEditorEnums::ZoneType::Tutorial:
        return &tutorialProgressionPattern;
    case LevelEditorEnums::ZoneType::FirstZone:
        return &firstZoneProgressionPattern;
    case LevelEditorEnums::ZoneType::DefaultZone:
        return &defaultProgressionPattern;
    }
    return nullptr;
}
