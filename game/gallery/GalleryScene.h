#pragma once
// Builds the scene "Gallery": a camera, the sun, the two lines that name the zone and the segment with the
// keys' hint, and the ContentGallery that shows the catalogue's segments.
#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine
{
class Scene;
}

class GalleryScene
{
public:
    static constexpr const char* k_Name = "Gallery";

    struct Opening
    {
        std::string zone;
        std::string segment;
        std::optional<glm::vec2> bend;
    };

    // What the next built gallery opens on.
    static void Open(Opening opening) { s_Opening = std::move(opening); }
    static void Build(engine::Scene& scene);

private:
    static inline Opening s_Opening;
};
