#pragma once
// The gallery's window: one segment of the track catalogue at a time, copied into its zone under the zone's
// sky, fog and light, with the zone and the segment named on screen, so a designer can look at what they
// wrote. Left/Right step through the zone's segments, Up/Down through the zones (both wrap around). Every
// view draws its random choices from a seed of its own, so coming back to a segment shows the same picture.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gallery/GallerySegments.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class GameObject;
class Light;
class Text;
} // namespace engine
class ThemeZone;

class ContentGallery : public engine::Component
{
public:
    // Where the gallery opens; empty or unknown names (logged) open the first zone's first segment.
    std::string startZone;
    std::string startSegment;
    // The world's bend while looking; unset, the world is straight.
    std::optional<glm::vec2> bend;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::Text> title;   // the zone
    engine::Ref<engine::Text> caption; // the segment

    // -1 until the catalogue has loaded.
    int zoneIndex() const { return m_Zone; }
    int segmentIndex() const { return m_Segment; }
    // The copy on show, or null.
    engine::GameObject* shownSegment() const { return m_Shown.Get(); }

    // Shows the view `segment` of zone `zone`, both wrapped into range.
    void Show(int zone, int segment);

protected:
    void Start() override;
    void Update() override;

private:
    void OnCatalogueLoaded();
    void FollowKeys();
    void DescribeView(const ThemeZone& zone, const GallerySegment& entry, int subZone);
    void Frame(float length, const ThemeZone& zone);

    std::vector<std::vector<GallerySegment>> m_Views; // per zone
    int m_Zone = -1;
    int m_Segment = -1;
    bool m_Loaded = false;
    engine::Ref<engine::GameObject> m_Shown;
};
