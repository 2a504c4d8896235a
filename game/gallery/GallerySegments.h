#pragma once
// The segments a zone of the loaded track catalogue can show, in the order the gallery steps through them:
// the zone's opening piece, each sub-zone's opening and closing pieces, the segments of every difficulty type
// the zone's progression can ask for (the first zone, where every run starts, follows the tutorial pattern
// and may show the guided lesson; the others follow the first-zone and default patterns), and the closing
// piece. A template listed twice is shown once, where it first comes.
#include <optional>
#include <string>
#include <vector>

class SegmentController;
class ThemeData;

struct GallerySegment
{
    const SegmentController* segment = nullptr;
    std::string role;           // "Easy", "zone start", "sub-zone toy/1 start", ...
    std::optional<int> subZone; // set for a sub-zone's own pieces; the others may appear in any sub-zone
};

class GallerySegments
{
public:
    static std::vector<GallerySegment> OfZone(ThemeData& data, int zoneIndex);
    // The template's name as the catalogue knows it.
    static const std::string& NameOf(const GallerySegment& entry);
    // The index of the zone of that name, or -1.
    static int FindZone(const ThemeData& data, const std::string& name);
    // "tutorial, toy, space", for messages.
    static std::string ZoneNames(const ThemeData& data);
};
