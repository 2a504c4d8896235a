/*
 * Loads the theme asset once, builds its model pools and then answers which segment, zone or
 * sub-zone follows. LoadDatabase must have finished before the lookups that use Data() without a
 * null test. A segment request goes from zone type to pattern, from the pattern's entry to a
 * segment type, and from there to a template drawn through that type's shuffle bag. The bags live
 * in the singleton, so a half-used bag carries over from one zone to the next.
 */
#include "game/track/catalogue/ThemeDatabase.h"

#include "engine/assets/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/persistence/SaveManager.h"
#include "game/track/run/SegmentController.h"

#include <algorithm>

// The name is taken by value because the coroutine still uses it after suspending, when a caller's
// string may be gone.
engine::Routine ThemeDatabase::LoadDatabase(std::string assetBundleName)
{
    if (Data() != nullptr)
    {
        co_return;
    }
    auto request = engine::AssetBundleManager::LoadAssetAsync(assetBundleName, "Data");
    co_await request->Wait();
    if (Data() != nullptr)
    {
        co_return; // a second loading sequence finished first
    }
    ThemeData* loaded = request->GetData<ThemeData>();
    if (loaded == nullptr)
    {
        engine::Log::Error("Theme bundle '" + assetBundleName + "' holds no ThemeData named Data");
        co_return;
    }
    // PrepareObjectPools reads the asset through Data(), so data is set first. isLoaded comes
    // last, so that it turns true only once the pools exist.
    Instance()->data = loaded;
    PrepareObjectPools();
    Instance()->isLoaded = true;
}

void ThemeDatabase::PrepareObjectPools()
{
    for (ThemeZone& zone : Data()->zones)
    {
        zone.InitPools(*Data());
        for (ThemeSubZone& subZone : zone.subZones)
        {
            subZone.InitRoadPools();
            subZone.InitEnvironmentPools();
        }
    }
}

bool ThemeDatabase::CheckIfNextSegmentIsLastSegment(int index, LevelEditorEnums::ZoneType zoneType)
{
    const auto* pattern = Data() != nullptr ? Data()->PatternOf(zoneType) : nullptr;
    if (pattern == nullptr)
    {
        engine::Log::Error("CheckIfNextSegmentIsLastSegment switch defaulted");
        return false;
    }
    // True once index has run past the pattern: with 5 entries, 4 gives false and 5 gives true.
    return index >= static_cast<int>(pattern->size());
}

std::vector<int>& ThemeDatabase::BagOf(LevelEditorEnums::SegmentType type)
{
    using T = LevelEditorEnums::SegmentType;
    ThemeDatabase& self = *Instance();
    switch (type)
    {
    case T::Easy:
        return self.randomEasySegmentIndexes;
    case T::Medium:
        return self.randomMediumSegmentIndexes;
    case T::MediumMovable:
        return self.randomMediumMovableSegmentIndexes;
    case T::Hard:
        return self.randomHardSegmentIndexes;
    case T::HardMovable:
        return self.randomHardMovableSegmentIndexes;
    case T::Reward:
        return self.randomRewardSegmentIndexes;
    case T::Powerup:
        return self.randomPowerupSegmentIndexes;
    case T::Tutorial:
        break;
    }
    // Tutorial and any unlisted value end here; GetNextSegmentByZoneType has already turned
    // unlisted values away through SegmentsOfType.
    return self.randomTutorialSegmentIndexes;
}

SegmentController* ThemeDatabase::GetNextSegmentByZoneType(int index, LevelEditorEnums::ZoneType zoneType)
{
    const SaveManager* save = SaveManager::instance();
    // With no save manager the player counts as still onboarding, so Tutorial entries give the
    // guided segment.
    return GetNextSegmentByZoneType(index, zoneType,
                                    save != nullptr ? save->playerData.ftueLevel : FTUE_LEVEL::ONBOARDING);
}

SegmentController* ThemeDatabase::GetNextSegmentByZoneType(int index, LevelEditorEnums::ZoneType zoneType,
                                                           FTUE_LEVEL ftueLevel)
{
    const auto* pattern = Data() != nullptr ? Data()->PatternOf(zoneType) : nullptr;
    if (pattern == nullptr)
    {
        engine::Log::Error("GetNextSegmentByZoneType switch defaulted");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(pattern->size()))
    {
        engine::Log::Error("GetNextSegmentByZoneType: position " + std::to_string(index) +
                           " is past the end of the pattern");
        return nullptr;
    }
    const LevelEditorEnums::SegmentType type = (*pattern)[static_cast<size_t>(index)];
    std::vector<SegmentController*>* segments = Data()->SegmentsOfType(type);
    if (segments == nullptr)
    {
        engine::Log::Error("GetNextSegment switch defaulted");
        return nullptr;
    }
    // This comes before the test for an empty list, so during onboarding tutorialSegments may be
    // empty, and its bag isn't touched.
    if (type == LevelEditorEnums::SegmentType::Tutorial && ftueLevel == FTUE_LEVEL::ONBOARDING)
    {
        return Data()->guidedTutorialSegment;
    }
    if (segments->empty())
    {
        engine::Log::Error("The catalogue has no segment of type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    std::vector<int>& bag = BagOf(type);
    // An empty bag is refilled with every index. With three templates it holds 0, 1, 2; drawing
    // position 1 leaves 0, 2, so no index comes back before all three are used, though the last of
    // one round can also open the next.
    if (bag.empty())
    {
        for (int i = 0; i < static_cast<int>(segments->size()); ++i)
        {
            bag.push_back(i);
        }
    }
    const int position = engine::Random::Range(0, static_cast<int>(bag.size()));
    const int chosen = bag[static_cast<size_t>(position)];
    bag.erase(bag.begin() + position);
    return (*segments)[static_cast<size_t>(chosen)];
}

SegmentController* ThemeDatabase::SegmentOf(engine::GameObject* piece, const char* what)
{
    SegmentController* segment =
        piece != nullptr ? piece->GetComponentInChildren<SegmentController>(true) : nullptr;
    // A null piece and a piece without the component end the same way: logged with the caller's
    // words and returned as null.
    if (segment == nullptr)
    {
        engine::Log::Error(std::string("The catalogue has no segment for ") + what);
    }
    return segment;
}

SegmentController* ThemeDatabase::GetStartSegment(int index)
{
    return SegmentOf(GetZone(index).startTrack, "a zone's start");
}

SegmentController* ThemeDatabase::GetEndSegment(int index)
{
    return SegmentOf(GetZone(index).endTrack, "a zone's end");
}

SegmentController* ThemeDatabase::GetStartSegmentForSubzone(int zoneIndex, int subZoneIndex)
{
    return SegmentOf(GetSubZone(zoneIndex, subZoneIndex).startSegment, "a sub-zone's start");
}

SegmentController* ThemeDatabase::GetEndSegmentForSubzone(int zoneIndex, int subZoneIndex)
{
    return SegmentOf(GetSubZone(zoneIndex, subZoneIndex).endSegment, "a sub-zone's end");
}

SegmentController* ThemeDatabase::GetGuidedTutorialSegment()
{
    return Data()->guidedTutorialSegment;
}

int ThemeDatabase::GetNewAvailableZoneFromCurrentZone(int currentZone)
{
    static const std::vector<std::string> k_None;
    const SaveManager* save = SaveManager::instance();
    return GetNewAvailableZoneFromCurrentZone(
        currentZone, save != nullptr ? save->playerData.availableZonesList.availableZones : k_None);
}

int ThemeDatabase::GetNewAvailableZoneFromCurrentZone(int currentZone,
                                                      const std::vector<std::string>& availableZones)
{
    const int count = static_cast<int>(availableZones.size());
    // Entry 0 is never drawn, so a draw needs at least two names.
    if (count < 2)
    {
        engine::Log::Error("The player has no zone to go on to; zone 1 follows");
        return 1;
    }
    const std::string current = HasZone(currentZone) ? GetZone(currentZone).name : std::string();
    // Redrawing only ends if some other name can come up.
    const bool otherExists = std::any_of(availableZones.begin() + 1, availableZones.end(),
                                         [&current](const std::string& name) { return name != current; });
    int drawn = engine::Random::Range(1, count);
    // With two names the only candidate is entry 1, taken even if it is the current zone. With
    // more, the draw repeats until the name differs from the current one.
    while (count > 2 && otherExists && availableZones[static_cast<size_t>(drawn)] == current)
    {
        drawn = engine::Random::Range(1, count);
    }
    const std::string& name = availableZones[static_cast<size_t>(drawn)];
    for (size_t i = 0; i < Data()->zones.size(); ++i)
    {
        if (Data()->zones[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    // Reached when the drawn name matches no zone of the catalogue; the fallback is the same as
    // for a short list.
    return 1;
}

int ThemeDatabase::GetNewAvailableSubZoneFromCurrentZone(int currentZone, int currentSubZone)
{
    // Wraps round: of 3 sub-zones, 1 is followed by 2 and 2 by 0.
    return currentSubZone + 1 < static_cast<int>(GetZone(currentZone).subZones.size()) ? currentSubZone + 1
                                                                                       : 0;
}

bool ThemeDatabase::HasZone(int index)
{
    return Data() != nullptr && index >= 0 && index < static_cast<int>(Data()->zones.size());
}

bool ThemeDatabase::HasSubZone(int zoneIndex, int subZoneIndex)
{
    // HasZone must come first, since GetZone indexes without a bounds check.
    return HasZone(zoneIndex) && subZoneIndex >= 0 &&
           subZoneIndex < static_cast<int>(GetZone(zoneIndex).subZones.size());
}

// Returns a reference into the asset, so changes reach the catalogue. The caller must have a
// loaded asset and an index within the list.
ThemeZone& ThemeDatabase::GetZone(int index)
{
    return Data()->zones[static_cast<size_t>(index)];
}

ThemeSubZone& ThemeDatabase::GetSubZone(int zoneIndex, int subzoneIndex)
{
    return GetZone(zoneIndex).subZones[static_cast<size_t>(subzoneIndex)];
}
