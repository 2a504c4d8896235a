#pragma once
// The zone a placeholder of a segment draws its model from: the zone the segment was laid out in.
#include <string_view>

namespace engine
{
class Component;
} // namespace engine

class ThemeZone;

class PlaceholderZone
{
public:
    // Null, with an error naming the placeholder's class, when it is in no segment or the segment's zone is
    // not loaded.
    static ThemeZone* Of(const engine::Component& placeholder, std::string_view className);
};
