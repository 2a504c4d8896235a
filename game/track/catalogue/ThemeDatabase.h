#pragma once
// The track catalogue of the game session: loads the theme bundle's "Data", prepares one pool per model and
// answers the track manager (which segment comes next, whether the zone is over, which zone and sub-zone
// follow) and the placeholders (models of a zone or sub-zone). Random draws use the engine's one generator;
// it never seeds.
#include "engine/core/Routine.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/Singleton.h"
#include "game/track/catalogue/LevelEditorEnums.h"
#include "game/track/catalogue/ThemeData.h"

#include <string>
#include <vector>

class SegmentController;

class ThemeDatabase : public Singleton<ThemeDatabase>
{
public:
    // The theme bundle's asset; the session keeps the bundle loaded for as long as this catalogue lives.
    ThemeData* data = nullptr;
    bool isLoaded = false;

    // Shuffle bags: indexes into each type's segments not used since the bag was last filled.
    std::vector<int> randomTutorialSegmentIndexes;
    std::vector<int> randomEasySegmentIndexes;
    std::vector<int> randomMediumSegmentIndexes;
    std::vector<int> randomMediumMovableSegmentIndexes;
    std::vector<int> randomHardSegmentIndexes;
    std::vector<int> randomHardMovableSegmentIndexes;
    std::vector<int> randomRewardSegmentIndexes;
    std::vector<int> randomPowerupSegmentIndexes;

    // Loads "Data" from the bundle once and prepares the pools; isLoaded stays false if it can't be loaded.
    static engine::Routine LoadDatabase(std::string assetBundleName);
    static void PrepareObjectPools();

    static bool CheckIfNextSegmentIsLastSegment(int index, LevelEditorEnums::ZoneType zoneType);
    // The template at position `index` of the zone type's pattern; the player's onboarding level decides
    // whether a Tutorial entry is the guided segment.
    static SegmentController* GetNextSegmentByZoneType(int index, LevelEditorEnums::ZoneType zoneType);
    static SegmentController* GetNextSegmentByZoneType(int index, LevelEditorEnums::ZoneType zoneType,
                                                       FTUE_LEVEL ftueLevel);

    static SegmentController* GetStartSegment(int index);
    static SegmentController* GetEndSegment(int index);
    static SegmentController* GetStartSegmentForSubzone(int zoneIndex, int subZoneIndex);
    static SegmentController* GetEndSegmentForSubzone(int zoneIndex, int subZoneIndex);
    static SegmentController* GetGuidedTutorialSegment();

    // The next zone, drawn from the player's available zones (never the first one).
    static int GetNewAvailableZoneFromCurrentZone(int currentZone);
    static int GetNewAvailableZoneFromCurrentZone(int currentZone,
                                                  const std::vector<std::string>& availableZones);
    static int GetNewAvailableSubZoneFromCurrentZone(int currentZone, int currentSubZone);

    // Callers check HasZone / HasSubZone where an index may come from content.
    static bool HasZone(int index);
    static bool HasSubZone(int zoneIndex, int subZoneIndex);
    static ThemeZone& GetZone(int index);
    static ThemeSubZone& GetSubZone(int zoneIndex, int subzoneIndex);

private:
    static ThemeData* Data() { return Instance()->data; }
    static std::vector<int>& BagOf(LevelEditorEnums::SegmentType type);
    static SegmentController* SegmentOf(engine::GameObject* piece, const char* what);
};
