/*
 * Opens the gallery scene on the shipped catalogue, steps through it with scripted keys and
 * compares the segment on show, the texts, the fog, the light and the bend with the catalogue's
 * own data. The opening options are handed to GalleryScene before the scene is loaded, and the
 * gallery counts as ready once its zone index is no longer negative. Bad options are expected to
 * be logged and replaced by the first entry, while a catalogue that does not load leaves the
 * gallery without a zone or segment.
 */
#include "game/gallery/ContentGallery.h"

#include "game/gallery/GalleryScene.h"
#include "game/garage/ContentFixture.h"
#include "game/scenes/GameScenes.h"
#include "game/track/catalogue/ThemeDatabase.h"
#include "game/track/run/SegmentController.h"

#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Text.h"

#include <string>

using engine::KeyCode;

namespace
{

// The gallery scene over the shipped content, without a window.
class ContentGalleryTest : public ContentFixture
{
protected:
    void TearDown() override
    {
        // The opening is held outside the fixture, so it is reset here; otherwise one test's zone,
        // segment or bend would still be set when the next begins.
        GalleryScene::Open({});
        ContentFixture::TearDown();
    }

    ContentGallery* Open(GalleryScene::Opening opening = {})
    {
        GalleryScene::Open(std::move(opening));
        GameScenes::RegisterAll();
        engine::SceneManager::LoadScene(GalleryScene::k_Name);
        Step();
        auto* gallery = engine::SceneManager::FindObjectOfType<ContentGallery>();
        // The zone index is -1 until the catalogue is in. After 120 frames the gallery is returned
        // as it is, so a caller that depends on the zone checks the index itself.
        for (int frame = 0; frame < 120 && gallery != nullptr && gallery->zoneIndex() < 0; ++frame)
        {
            Step();
        }
        return gallery;
    }

    // Presses the key and lets the gallery see it.
    void Press(KeyCode key)
    {
        engine::ScriptedInputBackend& input = engine::ScriptedInputBackend::Install();
        input.PressKey(key);
        // Steps through the frames the key press still has queued and one more, so that no part of
        // this press is left over for the next one.
        Step(input.pendingFrames() + 1);
    }

    static std::string Shown(const ContentGallery& gallery)
    {
        const engine::GameObject* copy = gallery.shownSegment();
        // With nothing on show the name is empty, so a comparison with a segment's name fails as a
        // normal check and no null pointer is followed.
        return copy != nullptr ? copy->name() : "";
    }

    // Reads the loaded catalogue, so it is valid only after Open() has returned a ready gallery.
    // The cast to int lets the result be compared with segmentIndex().
    static int ViewCount(int zone)
    {
        return static_cast<int>(GallerySegments::OfZone(*ThemeDatabase::Instance()->data, zone).size());
    }
};

TEST_F(ContentGalleryTest, OpensOnTheFirstSegmentOfTheFirstZoneInTheZonesAirAndLight)
{
    ContentGallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->zoneIndex(), 0);
    EXPECT_EQ(gallery->segmentIndex(), 0);
    const ThemeZone& zone = ThemeDatabase::GetZone(0);
    const auto* copy = gallery->shownSegment()->GetComponent<SegmentController>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->assignedZoneIndex, 0);
    EXPECT_EQ(gallery->shownSegment()->name(), zone.startTrack->name());
    // Indices start at 0 but the texts count from 1, so zone index 0 reads "Zone 1/" followed by
    // the number of zones.
    EXPECT_EQ(gallery->title->text(),
              "Zone 1/" + std::to_string(ThemeDatabase::Instance()->data->zones.size()) + ": " + zone.name);
    // Only the start is compared because the caption carries further lines, such as the
    // difficulty, after the name.
    EXPECT_TRUE(gallery->caption->text().starts_with("Segment 1/" + std::to_string(ViewCount(0)) + ": " +
                                                     zone.startTrack->name()));
    EXPECT_EQ(engine::RenderSettings::fogColor(), zone.fogColor);
    EXPECT_EQ(gallery->sun->intensity(), zone.lightIntensity);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_CurveStrengthX"), 0.0f) << "straight unless pinned";
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_CurveStrength"), 0.0f);
    EXPECT_GT(gallery->shownSegment()->GetComponentsInChildren<engine::MeshRenderer>().size(), 0u)
        << "the placeholders took their models";
}

TEST_F(ContentGalleryTest, LeftAndRightStepThroughTheSegmentsUpAndDownThroughTheZonesBothWrapping)
{
    ContentGallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    const int zones = static_cast<int>(ThemeDatabase::Instance()->data->zones.size());
    Press(KeyCode::RightArrow);
    EXPECT_EQ(gallery->segmentIndex(), 1);
    Press(KeyCode::LeftArrow);
    // From index 1 the first press returns to 0 and this one wraps to the last view, which shows
    // the zone's end track.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(gallery->segmentIndex(), ViewCount(0) - 1) << "back past the first is the last";
    EXPECT_EQ(Shown(*gallery), ThemeDatabase::GetZone(0).endTrack->name());
    Press(KeyCode::DownArrow);
    EXPECT_EQ(gallery->zoneIndex(), 1);
    // A change of zone starts again at segment 0 and does not keep the last index of the zone
    // before.
    EXPECT_EQ(gallery->segmentIndex(), 0);
    EXPECT_EQ(gallery->shownSegment()->GetComponent<SegmentController>()->assignedZoneIndex, 1);
    EXPECT_EQ(engine::RenderSettings::fogColor(), ThemeDatabase::GetZone(1).fogColor);
    Press(KeyCode::UpArrow);
    // Two presses are needed: the first goes from zone 1 to 0, the second wraps to the last zone.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(gallery->zoneIndex(), zones - 1) << "up from the first zone is the last";
    // Six key presses have changed the view by now, so a single segment found means that no
    // earlier copy was left in the scene.
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SegmentController>().size(), 1u)
        << "one segment on show";
}

TEST_F(ContentGalleryTest, OpensWhereTheOptionsSayWithThePinnedBend)
{
    // The fields are zone, segment and bend. The bend's x goes to _CurveStrengthX and its y to
    // _CurveStrength.
    ContentGallery* gallery = Open({"toy", "Hard_Gates", glm::vec2(0.3f, 0.002f)});
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(ThemeDatabase::GetZone(gallery->zoneIndex()).name, "toy");
    EXPECT_EQ(Shown(*gallery), "Hard_Gates");
    EXPECT_NE(gallery->caption->text().find("Hard_Gates\n<color=#FFE08A>Hard</color>"), std::string::npos)
        << gallery->caption->text();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrengthX"), 0.3f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveStrength"), 0.002f);
}

TEST_F(ContentGalleryTest, AnUnknownZoneIsReportedAndTheGalleryOpensOnTheFirst)
{
    // The capture has to exist before the gallery opens, since the message is logged while it
    // does.
    engine::LogCapture log;
    ContentGallery* gallery = Open({"moon", "", std::nullopt});
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->zoneIndex(), 0);
    // The expected text stops after the second zone name, so zones added behind those two do not
    // break the check.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Gallery: no zone named 'moon' (the zones are tutorial, toy"));
}

TEST_F(ContentGalleryTest, AnUnknownSegmentIsReportedAndTheGalleryOpensOnTheZonesFirst)
{
    engine::LogCapture log;
    ContentGallery* gallery = Open({"toy", "Nowhere", std::nullopt});
    ASSERT_NE(gallery, nullptr);
    // The zone was found, so only the segment falls back; the gallery does not return to the first
    // zone.
    EXPECT_EQ(ThemeDatabase::GetZone(gallery->zoneIndex()).name, "toy");
    EXPECT_EQ(gallery->segmentIndex(), 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Gallery: zone 'toy' shows no segment named 'Nowhere'"));
}

TEST_F(ContentGalleryTest, AGalleryWithoutItsCatalogueSaysSo)
{
    const testing_support::TempDir empty;
    engine::Application::SetStreamingAssetsPath(empty.path().string());
    engine::LogCapture log;
    // The scene is loaded by hand because the helper would wait its full 120 frames for a zone
    // index that stays -1 here.
    GalleryScene::Open({});
    GameScenes::RegisterAll();
    engine::SceneManager::LoadScene(GalleryScene::k_Name);
    Step(30);
    auto* gallery = engine::SceneManager::FindObjectOfType<ContentGallery>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->zoneIndex(), -1);
    EXPECT_EQ(gallery->title->text(), "The track catalogue did not load");
    EXPECT_EQ(gallery->shownSegment(), nullptr);
}

} // namespace
