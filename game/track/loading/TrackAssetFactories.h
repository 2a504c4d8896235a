#pragma once
// Teaches the asset loader the track's components and the catalogue's data assets (content/README.md shows
// the format). A segment may be written as a list of rows; its factory builds the path, the rows and their
// lanes.
#include <string_view>

class TrackAssetFactories
{
public:
    // Safe to call more than once.
    static void Register();

    // Lane objects of a built row, in their local x across the track.
    static constexpr float k_BorderOffsetX = 5.0f;

private:
    static void RegisterComponents();
    static void RegisterThemeData();
};
