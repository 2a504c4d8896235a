#pragma once
// The track catalogue as one data asset ("Data" in the theme bundle): the zones, the segment templates by
// difficulty type, the order of types inside each kind of zone, and the templates of the collectables.
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "game/track/catalogue/LevelEditorEnums.h"
#include "game/track/catalogue/ThemeZone.h"

#include <optional>
#include <vector>

class SegmentController;

class ThemeData : public engine::DataAsset
{
public:
    static constexpr int CURVED_DIRECTIONS_SIZE = 4;
    static constexpr float walkableMovableSpeed = 10.0f;
    static constexpr float triggerMovableSpeed = 16.0f;

    engine::GameObject* coinTemplate = nullptr;
    engine::GameObject* superCoinTemplate = nullptr;
    engine::GameObject* premiumCoinTemplate = nullptr;
    engine::GameObject* magnetTemplate = nullptr;
    engine::GameObject* invincibilityTemplate = nullptr;
    engine::GameObject* multiplierTemplate = nullptr;
    engine::GameObject* triggerableTutorial = nullptr;
    float curvedWaitTime = 10.0f;
    float curvedAnimationTime = 10.0f;
    std::vector<ThemeZone> zones;
    std::optional<CollectablePools> collectablePools; // built by the first zone's InitPools
    std::vector<SegmentController*> tutorialSegments;
    std::vector<SegmentController*> easySegments;
    std::vector<SegmentController*> mediumSegments;
    std::vector<SegmentController*> mediumMovableSegments;
    std::vector<SegmentController*> hardSegments;
    std::vector<SegmentController*> hardMovableSegments;
    std::vector<SegmentController*> rewardSegments;
    std::vector<SegmentController*> powerupSegments;
    SegmentController* guidedTutorialSegment = nullptr;
    std::vector<LevelEditorEnums::SegmentType> tutorialProgressionPattern;
    std::vector<LevelEditorEnums::SegmentType> firstZoneProgressionPattern;
    std::vector<LevelEditorEnums::SegmentType> defaultProgressionPattern;
    bool forceSingleZone = true; // not read by the game
    int debugZoneIndex = 1;      // not read by the game

    // The templates of a segment type, or null for a value outside the eight types.
    std::vector<SegmentController*>* SegmentsOfType(LevelEditorEnums::SegmentType type);
    // The progression pattern of a zone type, or null for a value outside the three types.
    const std::vector<LevelEditorEnums::SegmentType>* PatternOf(LevelEditorEnums::ZoneType zoneType) const;
};
