#pragma once
// Which placeholders of a segment would find no model where the segment is shown: obstacles, ramps, platforms
// and triggered objects take theirs from the zone, scenery and the rows' roads from the sub-zone,
// collectables and the tutorial's marker from the catalogue's templates. A kind counts as provided when its
// list holds at least one model.
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}
class ThemeData;
class ThemeSubZone;
class ThemeZone;

class ZoneModelCheck
{
public:
    // Where the model of a kind comes from.
    enum class Source
    {
        Zone,
        SubZone,
        Catalogue,
    };

    struct Missing
    {
        std::string placeholder; // its path from the segment's root, e.g. "Row3/Left/Obstacle"
        std::string kind;        // e.g. "obstacle kind LaneTackle"
        Source source = Source::Zone;
    };

    static std::vector<Missing> Check(const engine::GameObject& segment, const ThemeData& data,
                                      const ThemeZone& zone, const ThemeSubZone& subZone);
};
