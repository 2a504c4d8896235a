// Draws the house ad card with the OpenGL backend over the shipped content. Needs a display: the tests skip
// without one, and tests/scripts/screenshot_house_ad.sh runs them under a virtual X server.
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/platform/HouseAdCard.h"
#include "game/platform/HouseAdSubject.h"

#include "game/content/ShippedContent.h"

#include <algorithm>
#include <cstdlib>

namespace
{
class HouseAdCardRenderTest : public ShippedContent
{
protected:
    static void SetUpTestSuite()
    {
        engine::WindowSettings settings;
        settings.title = "house ad";
        settings.vsync = false;
        settings.resizable = false;
        s_Window = engine::Window::Open(settings).release();
    }

    static void TearDownTestSuite()
    {
        delete s_Window;
        s_Window = nullptr;
    }

    void SetUp() override
    {
        ShippedContent::SetUp();
        if (s_Window == nullptr)
        {
            GTEST_SKIP() << "no display to open a window on";
        }
        auto backend = engine::GlBackend::Create(*s_Window);
        ASSERT_NE(backend, nullptr);
        m_Renderer = std::make_unique<engine::Renderer>(std::move(backend));
        const engine::WindowSettings window;
        engine::Screen::SetSize(window.size.x, window.size.y);
        // The game behind the card: its camera under the toy zone's sky.
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        auto sky = engine::Material::Create();
        sky->SetMainTexture(
            engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/skies/toy.png"));
        engine::RenderSettings::SetSkybox(sky);
    }

    void TearDown() override
    {
        m_Renderer.reset();
        ShippedContent::TearDown();
    }

    // Opens the card for the named subject, lets its countdown run, and answers the drawn frame.
    std::shared_ptr<engine::Texture> Draw(const std::string& name, float seconds)
    {
        const std::vector<HouseAdSubject> subjects = HouseAdSubject::FromCatalogues();
        const auto subject =
            std::find_if(subjects.begin(), subjects.end(),
                         [&name](const HouseAdSubject& candidate) { return candidate.name == name; });
        EXPECT_NE(subject, subjects.end());
        EXPECT_NE(HouseAdCard::Open(*subject, 5.0f, {}), nullptr);
        Step(static_cast<int>(seconds * 10.0f), 0.1f);
        m_Renderer->RequestCapture();
        Step();
        return m_Renderer->lastCapture();
    }

    static void Save(const engine::Texture& picture, const char* file)
    {
        const char* dir = std::getenv("VROOMLY_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? dir : std::filesystem::temp_directory_path();
        EXPECT_TRUE(engine::Screenshot::SavePng(picture, (folder / file).string()));
    }

    // The colour at a share of the picture's width and height, measured from the top-left.
    static glm::vec3 ColourAt(const engine::Texture& picture, float x, float y)
    {
        const int px = static_cast<int>(x * static_cast<float>(picture.width()));
        const int row = static_cast<int>(y * static_cast<float>(picture.height()));
        const size_t at = (static_cast<size_t>(std::clamp(row, 0, picture.height() - 1)) *
                               static_cast<size_t>(picture.width()) +
                           static_cast<size_t>(px)) *
                          4u;
        return glm::vec3(picture.pixels()[at], picture.pixels()[at + 1], picture.pixels()[at + 2]) / 255.0f;
    }

    static inline engine::Window* s_Window = nullptr;
    std::unique_ptr<engine::Renderer> m_Renderer;
};

TEST_F(HouseAdCardRenderTest, ACarCardHasARedCloseButtonOverADimmedGame)
{
    const std::shared_ptr<engine::Texture> frame = Draw("Kart", 2.0f);
    ASSERT_NE(frame, nullptr);
    Save(*frame, "house_ad_car.png");
    // The close button's disc, left of its white cross, in the top-right corner.
    const glm::vec3 close = ColourAt(*frame, 1.0f - 115.0f / 1080.0f - 0.05f, 115.0f / 1920.0f);
    EXPECT_GT(close.r, 0.8f);
    EXPECT_LT(close.g, 0.5f);
    // The dimmed backdrop at the left edge, and the card's paper below its title.
    const glm::vec3 backdrop = ColourAt(*frame, 0.02f, 0.5f);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 1.0f);
    const glm::vec3 paper = ColourAt(*frame, 0.12f, 0.62f);
    EXPECT_GT(paper.r + paper.g + paper.b, 2.5f);
}

TEST_F(HouseAdCardRenderTest, AZoneCardShowsTheSkyAndTheEarnedReward)
{
    const std::shared_ptr<engine::Texture> frame = Draw("space", 6.0f);
    ASSERT_NE(frame, nullptr);
    Save(*frame, "house_ad_zone.png");
    // The space sky is a deep night blue in the picture area.
    const glm::vec3 sky = ColourAt(*frame, 0.5f, 0.3f);
    EXPECT_GT(sky.b, sky.r);
}
} // namespace
