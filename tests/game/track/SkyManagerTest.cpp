/*
 * Checks which picture the sky shows and on which material. SkyManager writes the chosen texture
 * into a material that RenderSettings holds as the skybox, so the tests read the result from there
 * through shownPicture. MakeSky controls the moment the component wakes, which is when it takes
 * its material and first picture.
 */
#include "game/track/run/SkyManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

#include "support/EngineTest.h"

#include <string>

namespace
{
class SkyManagerTest : public testing_support::EngineTest
{
protected:
    // A sky object woken with four solid pictures, so each entry is told apart by its colour.
    SkyManager& MakeSky(int pictures = 4)
    {
        engine::GameObject* object = engine::GameObject::Create("Sky");
        // Inactive while the component is added, so it wakes only at SetActive(true), with its
        // pictures already in place.
        object->SetActive(false);
        auto* sky = object->AddComponent<SkyManager>();
        for (int i = 0; i < pictures; ++i)
        {
            sky->skyTextures.push_back(engine::Texture::Solid(static_cast<uint8_t>(i), 0, 0));
        }
        object->SetActive(true);
        return *sky;
    }

    static std::shared_ptr<engine::Texture> shownPicture()
    {
        const auto& skybox = engine::RenderSettings::skybox();
        return skybox ? skybox->mainTexture() : nullptr;
    }
};

struct SkyCase
{
    const char* zone;
    int index;
};

class SkyByZoneTest : public SkyManagerTest, public ::testing::WithParamInterface<SkyCase>
{
};

TEST_P(SkyByZoneTest, ZoneNameShowsItsPicture)
{
    SkyManager& sky = MakeSky();
    sky.SetSkyByZoneType(GetParam().zone);
    EXPECT_EQ(shownPicture(), sky.skyTextures[static_cast<size_t>(GetParam().index)]);
}

// Google Test does not accept an empty parameter name, so the case without a zone name is called
// "Empty".
std::string SkyName(const ::testing::TestParamInfo<SkyCase>& param)
{
    const std::string zone = param.param.zone;
    return zone.empty() ? "Empty" : zone;
}

// Names that match no zone fall back to picture 0. The match is case-sensitive: "space" gives 1
// but "Space" gives 0.
INSTANTIATE_TEST_SUITE_P(Zones, SkyByZoneTest,
                         ::testing::Values(SkyCase{"tutorial", 0}, SkyCase{"toy", 0}, SkyCase{"space", 1},
                                           SkyCase{"beach", 2}, SkyCase{"japan", 3}, SkyCase{"moon", 0},
                                           SkyCase{"Space", 0}, SkyCase{"", 0}),
                         SkyName);

TEST_F(SkyManagerTest, TheSkyObjectShowsTheFirstPictureWhenEnabled)
{
    SkyManager& sky = MakeSky();
    EXPECT_EQ(engine::RenderSettings::skybox(), sky.skyMaterial);
    EXPECT_EQ(shownPicture(), sky.skyTextures[0]);
    sky.SetSkyByZoneType("beach");
    // Switching the object off and on drops the "beach" picture and returns to the first.
    sky.gameObject().SetActive(false);
    sky.gameObject().SetActive(true);
    EXPECT_EQ(shownPicture(), sky.skyTextures[0]);
}

TEST_F(SkyManagerTest, TakesTheSceneSkyboxAsItsMaterial)
{
    auto sceneSky = engine::Material::Create(glm::vec4(1.0f), "SceneSky");
    // Must be set before the sky wakes, which then adopts this very material and puts its picture
    // on it.
    engine::RenderSettings::SetSkybox(sceneSky);
    SkyManager& sky = MakeSky();
    EXPECT_EQ(sky.skyMaterial, sceneSky);
    EXPECT_EQ(sceneSky->mainTexture(), sky.skyTextures[0]);
}

TEST_F(SkyManagerTest, AMissingPictureKeepsTheSkyAndIsLogged)
{
    // With one picture, index 3 for "japan" is out of range, so the current picture stays.
    SkyManager& sky = MakeSky(1);
    engine::LogCapture log;
    sky.SetSkyByZoneType("japan");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sky picture 3 for zone 'japan'"));
    EXPECT_EQ(shownPicture(), sky.skyTextures[0]);
}

TEST_F(SkyManagerTest, WithoutScenePicturesTheContentSkiesAreLoaded)
{
    // Started before Instance, so that errors from loading the pictures are counted too.
    engine::LogCapture log;
    SkyManager* sky = SkyManager::Instance();
    ASSERT_EQ(sky->skyTextures.size(), 4u);
    for (const auto& picture : sky->skyTextures)
    {
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(picture->width(), 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    sky->SetSkyByZoneType("space");
    EXPECT_EQ(shownPicture(), sky->skyTextures[1]);
}
} // namespace
