/*
 * Waits for the track catalogue, then shows one segment of it at a time. Start asks for the load
 * and Update polls for its end; OnCatalogueLoaded then builds the list of views per zone and opens
 * the first one. From there each key press goes through Show, which wraps the indexes, replaces
 * the copy on display and sets camera, fog, light, sky and labels to match. m_Views has one entry
 * per catalogue zone in the same order, so m_Zone indexes both.
 */
#include "game/gallery/ContentGallery.h"

#include "game/garage/AssetBundlesDatabaseHandler.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/SkyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace
{
// Brings an index into 0 to count - 1 from either side. The remainder of a negative number is
// negative in C++, hence the added count: for -1 of 5, (-1 + 5) % 5 gives 4, the last entry. An
// empty list gives 0, so callers still have to check for emptiness.
int Wrap(int value, int count)
{
    return count > 0 ? ((value % count) + count) % count : 0;
}

void SetText(const engine::Ref<engine::Text>& label, std::string text)
{
    if (engine::Text* shown = label.Get())
    {
        shown->SetText(std::move(text));
    }
}
} // namespace

void ContentGallery::Start()
{
    SetText(title, "Loading the track catalogue...");
    AssetBundlesDatabaseHandler::Load();
}

void ContentGallery::Update()
{
    // Written every frame, also while loading, so a change to bend shows at once.
    const glm::vec2 shownBend = bend.value_or(glm::vec2(0.0f));
    engine::Shader::SetGlobalFloat(engine::ShaderIds::k_CurveStrengthX, shownBend.x);
    engine::Shader::SetGlobalFloat(engine::ShaderIds::k_CurveStrength, shownBend.y);
    if (!m_Loaded)
    {
        // The database is asked first: the loader can finish without a usable catalogue, and only
        // then is the failure shown.
        if (ThemeDatabase::Instance()->isLoaded && ThemeDatabase::Instance()->data != nullptr)
        {
            OnCatalogueLoaded();
        }
        else if (AssetBundlesDatabaseHandler::IsLoaded())
        {
            SetText(title, "The track catalogue did not load");
        }
        return;
    }
    FollowKeys();
}

void ContentGallery::OnCatalogueLoaded()
{
    m_Loaded = true;
    ThemeData& data = *ThemeDatabase::Instance()->data;
    for (int zone = 0; zone < static_cast<int>(data.zones.size()); ++zone)
    {
        // A zone without segments still gets its empty list, which keeps the indexes in step with
        // the catalogue's.
        m_Views.push_back(GallerySegments::OfZone(data, zone));
    }
    int zone = 0;
    if (!startZone.empty())
    {
        zone = GallerySegments::FindZone(data, startZone);
        if (zone < 0)
        {
            engine::Log::Error("Gallery: no zone named '" + startZone + "' (the zones are " +
                               GallerySegments::ZoneNames(data) + ")");
            zone = 0;
        }
    }
    int segment = 0;
    // The name is searched for only in the zone chosen above, which is the first one if startZone
    // was unknown. The size check covers a catalogue without zones, where index 0 has no list.
    if (!startSegment.empty() && zone < static_cast<int>(m_Views.size()))
    {
        const auto& views = m_Views[static_cast<size_t>(zone)];
        const auto found = std::find_if(views.begin(), views.end(),
                                        [this](const GallerySegment& entry)
                                        { return GallerySegments::NameOf(entry) == startSegment; });
        if (found == views.end())
        {
            engine::Log::Error("Gallery: zone '" + data.zones[static_cast<size_t>(zone)].name +
                               "' shows no segment named '" + startSegment + "'");
        }
        segment = found == views.end() ? 0 : static_cast<int>(found - views.begin());
    }
    Show(zone, segment);
}

void ContentGallery::FollowKeys()
{
    using engine::Input;
    using engine::KeyCode;
    // One step per frame: a sideways key wins over up or down, and right wins over left. Going
    // past either end is left to Show, which wraps.
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::LeftArrow))
    {
        Show(m_Zone, m_Segment + (Input::GetKeyDown(KeyCode::RightArrow) ? 1 : -1));
    }
    else if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::UpArrow))
    {
        // Another zone opens at its first segment, since the old position means nothing in its
        // list.
        Show(m_Zone + (Input::GetKeyDown(KeyCode::DownArrow) ? 1 : -1), 0);
    }
}

void ContentGallery::Show(int zone, int segment)
{
    if (m_Views.empty())
    {
        return;
    }
    m_Zone = Wrap(zone, static_cast<int>(m_Views.size()));
    const std::vector<GallerySegment>& views = m_Views[static_cast<size_t>(m_Zone)];
    m_Segment = Wrap(segment, static_cast<int>(views.size()));
    if (engine::GameObject* previous = m_Shown.Get())
    {
        // The old copy goes before the new one is made, so the two never stand in the same place.
        engine::DestroyImmediate(previous);
    }
    ThemeZone& shownZone = ThemeDatabase::GetZone(m_Zone);
    // The index was wrapped to 0 here, but there is no entry 0 to read, so only the labels are
    // set.
    if (views.empty())
    {
        SetText(title, "Zone " + std::to_string(m_Zone + 1) + "/" + std::to_string(m_Views.size()) + ": " +
                           shownZone.name);
        SetText(caption, "no segments");
        return;
    }
    const GallerySegment& entry = views[static_cast<size_t>(m_Segment)];
    // A segment not tied to a sub-zone is shown in the first one.
    const int subZone = entry.subZone.value_or(0);
    // The same view always makes the same choices (mirroring, which model of a kind).
    engine::Random::InitState(static_cast<uint32_t>(m_Zone * 1000 + m_Segment + 1));
    SegmentController* copy = engine::Instantiate(*entry.segment);
    if (copy != nullptr)
    {
        // Set right after copying, before the copy gets a frame, because its placeholders pick
        // their models by zone and sub-zone.
        copy->assignedZoneIndex = m_Zone;
        copy->assignedSubZoneIndex = ThemeDatabase::HasSubZone(m_Zone, subZone) ? subZone : 0;
        m_Shown = &copy->gameObject();
        Frame(copy->worldLength(), shownZone);
    }
    SkyManager::Instance()->SetSkyByZoneType(shownZone.name);
    DescribeView(shownZone, entry, subZone);
}

void ContentGallery::DescribeView(const ThemeZone& zone, const GallerySegment& entry, int subZone)
{
    // Indexes count from 0 and labels from 1: zone 0 of 4 reads "Zone 1/4".
    SetText(title,
            "Zone " + std::to_string(m_Zone + 1) + "/" + std::to_string(m_Views.size()) + ": " + zone.name);
    // An index past the zone's sub-zones leaves the label empty instead of reading beyond the
    // list.
    const std::string subZoneLabel = subZone < static_cast<int>(zone.subZones.size())
                                         ? zone.subZones[static_cast<size_t>(subZone)].label
                                         : "";
    SetText(caption, "Segment " + std::to_string(m_Segment + 1) + "/" +
                         std::to_string(m_Views[static_cast<size_t>(m_Zone)].size()) + ": " +
                         GallerySegments::NameOf(entry) + "\n<color=#FFE08A>" + entry.role + "</color>  " +
                         subZoneLabel);
}

// A raised view from behind the segment, tilted so the segment's start sits at the bottom of the picture and
// its whole length runs up towards the horizon, in the zone's air and light. The fog starts where the segment
// does, so distant rows are as clear as the zone lets them be.
void ContentGallery::Frame(float length, const ThemeZone& zone)
{
    // Very short segments are framed as if one lane tile deep, so the camera never moves in too
    // close. A depth of 40 puts the eye 14 up and 10 behind the start.
    const float depth = std::max(length, SegmentController::laneTileDepth);
    const glm::vec3 eye(0.0f, 4.0f + 0.25f * depth, -6.0f - 0.1f * depth);
    if (engine::Camera* view = camera.Get())
    {
        const float toStart = std::atan2(eye.y, -eye.z);
        // toStart is the angle down to the segment's start. Half the field of view less 2 degrees
        // is taken off, which leaves the start 2 degrees above the bottom edge: with the eye at
        // (14, -10) and a 60 degree view, 54.5 - 28 gives a pitch of about 26.5 degrees.
        const float pitch = toStart - glm::radians(0.5f * view->fieldOfView() - 2.0f);
        view->transform().SetPosition(eye);
        view->transform().LookAt(eye + glm::vec3(0.0f, -std::sin(pitch), std::cos(pitch)));
        // Reaches well past the segment and the end of the fog, so nothing is cut off while still
        // visible.
        view->SetFarClipPlane(eye.y + 4.0f * depth + zone.fogEnd);
    }
    // Fog is measured from the camera, so the eye's distance to the start is added to both limits;
    // in the example above that is about 17.2.
    const float distance = glm::length(eye);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(zone.fogColor);
    engine::RenderSettings::SetFogStartDistance(distance + zone.fogStart);
    engine::RenderSettings::SetFogEndDistance(distance + zone.fogEnd);
    if (engine::Light* light = sun.Get())
    {
        light->SetColor(zone.lightColor);
        light->SetIntensity(zone.lightIntensity);
    }
}
