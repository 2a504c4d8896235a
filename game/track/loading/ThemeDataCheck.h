#pragma once
// What a run needs of the track catalogue beyond well-formed fields: a zone to go on to after the tutorial,
// pieces that open and close every zone and sub-zone, roads, and segments for every entry of the progression
// patterns. Each gap is reported with the file, the asset and the field, and kept in the catalogue's faults,
// so no run starts on a catalogue that would break it.
#include "engine/assets/AssetReader.h"

class ThemeData;

class ThemeDataCheck
{
public:
    // `fields` reads the catalogue's own asset ("Data").
    static void Check(const engine::AssetReader& fields, ThemeData& data);

private:
    static void CheckZones(const engine::AssetReader& fields, ThemeData& data);
    static void CheckPatterns(const engine::AssetReader& fields, ThemeData& data);
    static void Fault(const engine::AssetReader& fields, ThemeData& data, const std::string& key,
                      const std::string& message);
};
