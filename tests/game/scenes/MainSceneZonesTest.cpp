// The zones of a run in the shipped scene: each run starts under its first zone's sky, fog and light, and a
// zone added to the content by following content/README.md shows its own sky and is visited.
#include "game/autoplay/MainSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/track/placeholders/Obstacle.h"
#include "game/track/run/SegmentController.h"
#include "game/track/run/SkyManager.h"
#include "game/vehicle/CharacterInputController.h"

#include "support/ContentCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using engine::Json;

class MainSceneZonesTest : public MainSceneFixture
{
protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = &engine::ScriptedInputBackend::Install();
    }

    // The index comes from subtracting the start of the zone array from the found zone's address,
    // so FindZone has to return an element of that same array: the fourth zone gives 3. An unknown
    // name gives -1, and the callers' check for more than 0 rejects that together with zone 0, the
    // tutorial.
    static int ZoneIndex(const std::string& name)
    {
        const ThemeZone* zone = ThemeDatabase::FindZone(name);
        return zone != nullptr ? static_cast<int>(zone - ThemeDatabase::Instance()->data->zones.data()) : -1;
    }

    // Comparing two of these results compares which texture object is shown, not what it looks
    // like; a test that loads a picture a second time has to compare pixels() instead.
    static std::shared_ptr<engine::Texture> ShownSky()
    {
        return engine::RenderSettings::skybox()->mainTexture();
    }

    engine::ScriptedInputBackend* input = nullptr;
};

TEST_F(MainSceneZonesTest, ASecondRunStartsUnderTheTutorialZonesSkyFogAndLight)
{
    GameState* state = LoadMain();
    ASSERT_NE(state, nullptr);
    TrackManager* track = state->trackManager.Get();
    SkyManager* sky = SkyManager::Instance();
    ASSERT_EQ(ShownSky(), sky->skyTextures[0]) << "the first run starts under the tutorial's sky";

    // The first run got as far as the japan zone's tunnel, then ended; the results screen runs again.
    const int japan = ZoneIndex("japan");
    ASSERT_GT(japan, 0);
    // Applied by hand instead of driving there. It puts a sky other than the tutorial's in the
    // global render settings, without which the checks after the restart would pass even if the
    // new run set nothing.
    track->ApplyZoneAtmosphere(ThemeDatabase::GetZone(japan));
    ASSERT_EQ(ShownSky(), sky->skyTextures[3]);
    // The wall is placed relative to the car, so it waits until the track moves; the loop gives up
    // after 600 frames and the assertion below reports it.
    for (int frame = 0; frame < 600 && !track->isMoving(); ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_TRUE(track->isMoving());
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::LayerMask::k_Obstacle);
    wall->transform().SetPosition(track->characterController->transform().position() + glm::vec3(0, 0, 6));
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(9.0f, 3.0f, 1.0f));
    box->SetIsTrigger(true);
    wall->AddComponent<Obstacle>();
    // With a single life left the hit ends the run; with two, the car would lose one and drive on.
    track->characterController->SetCurrentLife(1);
    for (int frame = 0; frame < 240 && state->isRunning(); ++frame)
    {
        Step(1, k_Frame);
    }
    ASSERT_FALSE(state->isRunning()) << "the car never met the wall";
    ASSERT_TRUE(RunAgainAfterTheCrash(*state));
    Step(2, k_Frame);

    // The expected fog and light are read from the catalogue's first zone, so a change to the
    // shipped values does not break the test.
    const ThemeZone& tutorial = ThemeDatabase::GetZone(0);
    EXPECT_EQ(ShownSky(), sky->skyTextures[0]) << "not the japan sky of the run before";
    EXPECT_EQ(engine::RenderSettings::fogColor(), tutorial.fogColor);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), tutorial.fogEnd);
    EXPECT_EQ(track->gameLight.Get()->color(), tutorial.lightColor);
}

// What content/README.md's "Adding a zone" asks: a zone file copied from the toy zone, included and listed,
// with a sky picture of its own.
TEST_F(MainSceneZonesTest, AZoneAddedByContentAloneShowsItsOwnSkyAndIsVisited)
{
    // Has to outlive the scene's load: the sky picture is read from its path once more near the
    // end of the test.
    const testing_support::ContentCopy content;
    content.Edit("themes/toy/zone.json",
                 [&content](Json& toy)
                 {
                     // A copy of the toy zone's entry, so the new name and sky below leave the toy
                     // zone itself as it was.
                     Json zone = toy["assets"]["toy"];
                     zone["name"] = "moon";
                     zone["sky"] = "moon";
                     content.Write("themes/moon/zone.json", Json{{"assets", {{"moon", zone}}}}.dump(2));
                 });
    content.Edit("themes/default.json",
                 [](Json& catalogue)
                 {
                     // The include path is relative to the catalogue's own folder:
                     // "moon/zone.json" here is the file written above as "themes/moon/zone.json".
                     catalogue["include"].push_back("moon/zone.json");
                     catalogue["assets"]["Data"]["zones"].push_back("moon");
                 });
    // The japan picture stands in for the new sky because it differs from the toy one; a copy of
    // the toy picture would make the last check fail.
    std::filesystem::copy_file(content.path() / "skies" / "japan.png", content.path() / "skies" / "moon.png");
    // Comes after the edits and before LoadMain, so that the scene loads from the finished copy.
    engine::Application::SetStreamingAssetsPath(content.path().string());

    GameState* state = LoadMain();
    ASSERT_NE(state, nullptr);
    TrackManager* track = state->trackManager.Get();
    const int moon = ZoneIndex("moon");
    ASSERT_GT(moon, 0);
    const std::vector<std::string>& zones = record().availableZonesList.availableZones;
    EXPECT_NE(std::find(zones.begin(), zones.end(), "moon"), zones.end())
        << "the run's start adds the catalogue's new zone to the player's list";

    // The track goes on laying out zones drawn from the player's list until it lays out the new one.
    engine::Random::InitState(5);
    int laidOut = 0;
    // Segments are spawned directly, with no driving between them, and the newest is at the back
    // of the list. The loop ends at the first one of the new zone, or after 2000 without one.
    for (int spawn = 0; spawn < 2000 && laidOut == 0; ++spawn)
    {
        track->SpawnNewSegment();
        const SegmentController* last = track->segments().back().Get();
        laidOut = last != nullptr && last->assignedZoneIndex == moon ? 1 : 0;
    }
    EXPECT_EQ(laidOut, 1) << "no run visited the added zone";

    track->ApplyZoneAtmosphere(ThemeDatabase::GetZone(moon));
    const auto picture = engine::Texture::LoadPng((content.path() / "skies" / "moon.png").string());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(ShownSky(), nullptr);
    EXPECT_EQ(ShownSky()->pixels(), picture->pixels()) << "the zone's own picture";
    EXPECT_NE(ShownSky()->pixels(), SkyManager::Instance()->skyTextures[0]->pixels()) << "not the toy sky";
}
} // namespace
