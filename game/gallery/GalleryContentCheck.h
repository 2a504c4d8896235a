#pragma once
// The gallery without a window: loads the track catalogue, copies every segment of every zone once for each
// sub-zone it may appear in, checks each placeholder of the copy against the models there, then lets the
// placeholders take their models for a frame. It steps the engine's frames itself.
#include <string>
#include <string_view>
#include <vector>

class GalleryContentCheck
{
public:
    static constexpr int k_LoadingFrames = 600;

    struct Report
    {
        std::string
            error; // set when there was nothing to check: the catalogue or the zone asked for is missing
        std::vector<std::string> zones; // the names of the zones checked
        int segments = 0;
        // One line per placeholder and kind without a model, naming the zone (and sub-zone), the segment, the
        // placeholder and the kind.
        std::vector<std::string> problems;
        // What the loader reported while reading the content (already written to the log): misspelt names
        // and fields, bad values, a catalogue that can't be used.
        std::vector<std::string> contentErrors;

        bool passed() const { return error.empty() && problems.empty() && contentErrors.empty(); }
    };

    // The loading sequence's two notices ("Asset Bundles Loading", "Asset Bundles Loaded"), written at error
    // level as every diagnostic is; they are no fault.
    static bool IsLoadingNotice(std::string_view message);
    // Empty names check everything; otherwise only that zone, or that segment.
    static Report Run(const std::string& zoneName, const std::string& segmentName);
    // Steps frames until the start-up bundles have loaded; answers whether the track catalogue is there.
    // Error lines logged meanwhile are added to `errors` when given.
    static bool LoadCatalogue(int maxFrames = k_LoadingFrames, std::vector<std::string>* errors = nullptr);
};
