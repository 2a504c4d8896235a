// Draws a real frame with the OpenGL backend. Needs a display: the tests skip without one, and
// tests/scripts/screenshot_render.sh runs them under a virtual X server.
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"
#include "support/SourceTree.h"

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace engine;

namespace
{
// Used as the fog colour. In bytes it is about (204, 235, 250), the values the fog test looks for.
const glm::vec4 k_Horizon(0.80f, 0.92f, 0.98f, 1.0f);
const glm::vec4 k_Marker(1.0f, 0.0f, 1.0f, 1.0f);

// Pixels are four bytes each, row by row from the top. With a width of 540, the pixel (270, 900)
// starts at (900 * 540 + 270) * 4 = 1945080. The position must lie inside the picture; alpha is
// left out.
glm::ivec3 PixelAt(const Texture& picture, int x, int y)
{
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(picture.width()) + static_cast<size_t>(x)) * 4u;
    return glm::ivec3(picture.pixels()[at], picture.pixels()[at + 1], picture.pixels()[at + 2]);
}

// Mean position of the pixels that look like the unlit magenta marker (seen through some fog).
glm::vec2 MarkerCentre(const Texture& picture, int& count)
{
    glm::vec2 sum(0.0f);
    count = 0;
    for (int y = 0; y < picture.height(); ++y)
    {
        for (int x = 0; x < picture.width(); ++x)
        {
            const glm::ivec3 pixel = PixelAt(picture, x, y);
            // Halfway between the marker and the horizon colour lies about (230, 117, 252), which
            // still passes. The horizon itself, with a green of 235, does not.
            if (pixel.r > 180 && pixel.b > 180 && pixel.g < 130)
            {
                sum += glm::vec2(static_cast<float>(x), static_cast<float>(y));
                ++count;
            }
        }
    }
    // With no match the answer is (-1, -1), outside the picture, instead of a division by zero.
    // The count tells the two cases apart.
    return count > 0 ? sum / static_cast<float>(count) : glm::vec2(-1.0f);
}

// Takes no rotation; callers turn the shape afterwards through the returned renderer's transform,
// as BuildRoad does with the coins.
MeshRenderer* AddShape(PrimitiveType shape, const char* name, const glm::vec3& position,
                       const glm::vec3& scale, std::shared_ptr<Material> material)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    return object->AddComponent<MeshRenderer>(PrimitiveMesh::Get(shape), std::move(material));
}

// Without lighting, the colour in the picture can be compared with the one given here, whatever
// the sun and ambient settings are.
std::shared_ptr<Material> Unlit(const glm::vec4& color)
{
    auto material = Material::Create(color);
    material->SetLit(false);
    return material;
}
} // namespace

// One window serves the whole suite, while each test gets its own renderer and backend on top of
// it. The renderer therefore has to go before the window does, and tests build their scene first
// and then call Frame to get it as a picture.
class GlRenderTest : public testing_support::EngineTest
{
protected:
    static void SetUpTestSuite()
    {
        // No size is set, so the default applies. The tests depend on it being 540 by 960, both in
        // their checks and when turning viewport points into pixels.
        WindowSettings settings;
        settings.title = "render test";
        settings.vsync = false;
        settings.resizable = false;
        // Without a display this is null, and SetUp turns that into a skip. Otherwise the suite
        // owns the window until TearDownTestSuite deletes it.
        s_Window = Window::Open(settings).release();
    }

    static void TearDownTestSuite()
    {
        delete s_Window;
        s_Window = nullptr;
    }

    void SetUp() override
    {
        EngineTest::SetUp();
        if (s_Window == nullptr)
        {
            // Skipping leaves SetUp here and the test body does not run, but TearDown still does,
            // with m_Renderer empty.
            GTEST_SKIP() << "no display to open a window on";
        }
        auto backend = GlBackend::Create(*s_Window);
        ASSERT_NE(backend, nullptr);
        m_Renderer = std::make_unique<Renderer>(std::move(backend));
    }

    void TearDown() override
    {
        // The backend was made on the window, which is still open here, and the scene is still
        // there as well; EngineTest clears up after it.
        m_Renderer.reset();
        EngineTest::TearDown();
    }

    std::shared_ptr<Texture> Frame()
    {
        // The capture has to be requested before the frame that it should record. Tests hold on to
        // earlier pictures while drawing new ones, so a capture must not be overwritten by the
        // next.
        m_Renderer->RequestCapture();
        Step();
        return m_Renderer->lastCapture();
    }

    static std::filesystem::path OutputDir()
    {
        const char* dir = std::getenv("VROOMLY_SCREENSHOT_DIR");
        return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    }

    // The camera behind the car, looking down the road.
    static Camera* AddCamera()
    {
        GameObject* object = GameObject::Create("Main Camera");
        // The tag lets Camera::main() find this camera, which some tests use to place their sample
        // points.
        object->SetTag("MainCamera");
        object->transform().SetPosition(glm::vec3(0, 3.2f, -6.0f));
        // Position and target both have x 0, so things on the middle lane appear around column
        // 270. The view tips down by 2.2 over 14 units, about 9 degrees.
        object->transform().LookAt(glm::vec3(0, 1.0f, 8.0f));
        Camera* camera = object->AddComponent<Camera>();
        // The last row of the road is at z 156, 162 units from the camera, so it stays within the
        // far plane.
        camera->SetFarClipPlane(200.0f);
        return camera;
    }

    // A bright three-lane road of coloured boxes with roadside trees and coins, fog and a sky.
    static void BuildRoad()
    {
        AddCamera();
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles(glm::vec3(50, -30, 0));
        sun->AddComponent<Light>()->SetIntensity(1.0f);

        RenderSettings::SetAmbientLight(glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(k_Horizon);
        // Fog starts well in front of the marker at z 32 and is complete before the last rows, so
        // the road fades out instead of ending in a hard edge.
        RenderSettings::SetFogStartDistance(25.0f);
        RenderSettings::SetFogEndDistance(120.0f);
        auto sky = Material::Create();
        sky->SetMainTexture(
            Texture::LoadPng((testing_support::ShippedContentDir() / "skies" / "toy.png").string()));
        RenderSettings::SetSkybox(sky);

        const glm::vec4 palette[] = {{1.0f, 0.35f, 0.3f, 1},  {1.0f, 0.8f, 0.2f, 1},
                                     {0.3f, 0.6f, 1.0f, 1},   {0.4f, 0.85f, 0.4f, 1},
                                     {1.0f, 0.55f, 0.15f, 1}, {0.7f, 0.45f, 0.95f, 1}};
        std::vector<std::shared_ptr<Material>> paints;
        for (const glm::vec4& color : palette)
        {
            paints.push_back(Material::Create(color));
        }
        auto trunk = Material::Create(glm::vec4(0.55f, 0.35f, 0.2f, 1));
        auto leaves = Material::Create(glm::vec4(0.25f, 0.75f, 0.3f, 1));
        auto gold = Material::Create(glm::vec4(1.0f, 0.85f, 0.1f, 1));
        gold->SetColor("_EmissionColor", glm::vec4(0.3f, 0.25f, 0.0f, 1));
        for (int row = 0; row < 40; ++row)
        {
            // Rows are 4 units apart and run from z 0 to 39 * 4 = 156. Tiles are 3.8 long, which
            // leaves a gap of 0.2 between them.
            const float z = static_cast<float>(row) * 4.0f;
            for (int lane = -1; lane <= 1; ++lane)
            {
                // Adding 1 turns the lanes -1 to 1 into 0 to 2, so the index cannot be negative.
                // Row 4 in the right lane gives (4 + 1 + 1) % 6 = 0, the first paint. Each row
                // shifts the pattern by one, so neighbouring tiles differ.
                const auto& paint = paints[static_cast<size_t>((row + lane + 1) % 6)];
                // Centred at -0.15 with a height of 0.3, the tiles have their top at y 0, the
                // level on which the rest is placed.
                AddShape(PrimitiveType::Box, "tile", glm::vec3(static_cast<float>(lane) * 2.5f, -0.15f, z),
                         glm::vec3(2.4f, 0.3f, 3.8f), paint);
            }
            if (row % 3 == 0)
            {
                for (const float side : {-5.0f, 5.0f})
                {
                    AddShape(PrimitiveType::Cylinder, "trunk", glm::vec3(side, 0.6f, z),
                             glm::vec3(0.4f, 1.2f, 0.4f), trunk);
                    AddShape(PrimitiveType::Sphere, "crown", glm::vec3(side, 1.8f, z), glm::vec3(1.6f),
                             leaves);
                }
            }
            // Rows 2, 6, 10 and so on up to 38 get a coin in the middle lane, ten in all.
            if (row % 4 == 2)
            {
                MeshRenderer* coin = AddShape(PrimitiveType::Torus, "coin", glm::vec3(0, 1.0f, z),
                                              glm::vec3(0.9f, 2.0f, 0.9f), gold);
                coin->transform().SetEulerAngles(glm::vec3(90, 0, 0));
            }
        }
        // A box 3 high centred at 1.5 stands on the road, in line with the camera. MarkerCentre
        // finds it again by its colour, which nothing else in the scene comes close to.
        AddShape(PrimitiveType::Box, "marker", glm::vec3(0, 1.5f, 32.0f), glm::vec3(3.0f, 3.0f, 1.0f),
                 Unlit(k_Marker));
        auto* sparkles = GameObject::Create("sparkles")->AddComponent<ParticleSystem>();
        sparkles->transform().SetPosition(glm::vec3(0, 1.0f, 6.0f));
        sparkles->main.startColor = glm::vec4(1.0f, 1.0f, 0.6f, 1.0f);
        sparkles->main.startSize = {0.3f, 0.5f};
        sparkles->main.startSpeed = {1.0f, 3.0f};
        sparkles->shape.angle = 40.0f;
        sparkles->emission.rateOverTime = 80.0f;
    }

    // Static because it outlives the fixture objects; SetUpTestSuite and TearDownTestSuite manage
    // it.
    static inline Window* s_Window = nullptr;
    std::unique_ptr<Renderer> m_Renderer;
};

TEST_F(GlRenderTest, DrawsAColourfulFoggedRoadUnderTheSkyAndWritesItAsPng)
{
    BuildRoad();
    // Both bend values are shader globals and not part of the scene, so a test sets the ones it
    // depends on itself.
    Shader::SetGlobalFloat("_CurveStrength", 0.001f);
    // At 60 frames a second this is half a second, in which a rate of 80 gives about 40 sparkles.
    Step(30); // let the sparkles start
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);

    std::set<int> colours;
    for (int y = 0; y < picture->height(); y += 2)
    {
        for (int x = 0; x < picture->width(); x += 2)
        {
            const glm::ivec3 pixel = PixelAt(*picture, x, y);
            // Packs the three channels into one number so that the set can count distinct colours:
            // (204, 235, 250) becomes 0xCCEBFA. Taking every second row and column still leaves
            // 129600 samples.
            colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
        }
    }
    // The flat paints alone would give a few dozen colours. Thousands need shading, fog and the
    // sky picture working together.
    EXPECT_GT(colours.size(), 2000u);

    // The top of the screen is the sky picture: blue above the clouds.
    const glm::ivec3 top = PixelAt(*picture, 10, 5);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, 120);

    const auto path = OutputDir() / "render_road.png";
    ASSERT_TRUE(Screenshot::SavePng(*picture, path.string()));
    const auto reloaded = Texture::LoadPng(path.string());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->width(), 540);
    // A picture saved upside down or with its channels swapped would differ at this spot near the
    // bottom, where there is road and not sky.
    EXPECT_EQ(PixelAt(*reloaded, 270, 900), PixelAt(*picture, 270, 900));
}

TEST_F(GlRenderTest, CurveValuesBendTheRoadTheWayTheySay)
{
    BuildRoad();
    Shader::SetGlobalFloat("_CurveStrength", 0.001f);
    // The sideways bend is set to zero explicitly, so that this frame is a straight baseline for
    // all the comparisons below.
    Shader::SetGlobalFloat("_CurveStrengthX", 0.0f);
    const auto straight = Frame();
    ASSERT_NE(straight, nullptr);
    int straightCount = 0;
    const glm::vec2 straightMarker = MarkerCentre(*straight, straightCount);
    // A centre taken from a handful of stray pixels would mean nothing, so the marker has to be
    // clearly visible first.
    ASSERT_GT(straightCount, 20);
    // 270 is the middle of the 540 pixel width.
    EXPECT_NEAR(straightMarker.x, 270.0f, 12.0f);

    Shader::SetGlobalFloat("_CurveStrengthX", 0.35f);
    const auto right = Frame();
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(Screenshot::SavePng(*right, (OutputDir() / "render_road_bent_right.png").string()));
    int changed = 0;
    for (size_t i = 0; i < right->pixels().size(); i += 4)
    {
        // The bytes are widened to int before the subtraction, so a darker pixel gives a negative
        // difference and does not wrap round.
        const int difference = std::abs(right->pixels()[i] - straight->pixels()[i]) +
                               std::abs(right->pixels()[i + 1] - straight->pixels()[i + 1]) +
                               std::abs(right->pixels()[i + 2] - straight->pixels()[i + 2]);
        changed += difference > 30 ? 1 : 0;
    }
    // A twentieth of 540 * 960 is 25920 pixels. The bend has to move the road as a whole, not just
    // the marker.
    EXPECT_GT(changed, right->width() * right->height() / 20);
    int count = 0;
    EXPECT_GT(MarkerCentre(*right, count).x, straightMarker.x + 40.0f);
    ASSERT_GT(count, 20);

    Shader::SetGlobalFloat("_CurveStrengthX", -0.35f);
    const auto left = Frame();
    EXPECT_LT(MarkerCentre(*left, count).x, straightMarker.x - 40.0f);

    // Positive vertical values drop the far road, negative ones raise it.
    Shader::SetGlobalFloat("_CurveStrengthX", 0.0f);
    // The baseline was drawn with 0.001, so the drop is measured from a road that already bends
    // slightly.
    Shader::SetGlobalFloat("_CurveStrength", 0.003f);
    const auto down = Frame();
    ASSERT_TRUE(Screenshot::SavePng(*down, (OutputDir() / "render_road_bent_down.png").string()));
    // Rows are counted from the top, so a lower road means a larger y.
    EXPECT_GT(MarkerCentre(*down, count).y, straightMarker.y + 20.0f);
    Shader::SetGlobalFloat("_CurveStrength", -0.003f);
    EXPECT_LT(MarkerCentre(*Frame(), count).y, straightMarker.y - 20.0f);
}

TEST_F(GlRenderTest, FarThingsFadeIntoTheFogColour)
{
    // A plain background keeps the sky out of the picture, so the samples show the boxes and the
    // fog.
    AddCamera()->SetClearFlags(CameraClearFlags::SolidColor);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(k_Horizon);
    RenderSettings::SetFogStartDistance(10.0f);
    RenderSettings::SetFogEndDistance(50.0f);
    AddShape(PrimitiveType::Box, "near", glm::vec3(-2, 1, 4), glm::vec3(1.0f), Unlit(k_Marker));
    // The box is 20 deep around z 80, so its front face is at z 70. That is 76 units from the
    // camera and well past the end of the fog at 50.
    AddShape(PrimitiveType::Box, "far", glm::vec3(0, 1, 80), glm::vec3(20.0f), Unlit(k_Marker));
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    const Camera* camera = Camera::main();
    const auto screen = [&](const glm::vec3& point)
    {
        const glm::vec3 viewport = camera->WorldToViewportPoint(point);
        // Viewport y grows upwards while picture rows count down, hence the flip: (0.5, 0.75)
        // becomes pixel (270, 240).
        return glm::ivec2(static_cast<int>(viewport.x * 540.0f),
                          static_cast<int>((1.0f - viewport.y) * 960.0f));
    };
    const glm::ivec2 nearPixel = screen(glm::vec3(-2, 1, 4));
    const glm::ivec3 clear = PixelAt(*picture, nearPixel.x, nearPixel.y);
    // The near box is about 10 units away, where the fog only starts, so its magenta is
    // practically unchanged.
    EXPECT_GT(clear.r, 250);
    EXPECT_LT(clear.g, 8);
    const glm::ivec2 farPixel = screen(glm::vec3(0, 1, 70));
    const glm::ivec3 fogged = PixelAt(*picture, farPixel.x, farPixel.y);
    // 0.80 * 255 is 204 and 0.92 * 255 is about 235: nothing of the marker's own colour is left.
    EXPECT_NEAR(fogged.r, 204, 3);
    EXPECT_NEAR(fogged.g, 235, 3);
}

TEST_F(GlRenderTest, SurfacesFacingTheLightAreLitAndOthersGetTheAmbientOnly)
{
    Camera* camera = AddCamera();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(glm::vec3(90, 0, 0)); // straight down
    sun->AddComponent<Light>()->SetIntensity(0.8f);
    RenderSettings::SetAmbientLight(glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    AddShape(PrimitiveType::Box, "slab", glm::vec3(0, 0, 6), glm::vec3(4, 1, 4), Material::Create());
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    // The slab is 1 high around y 0, so this is the middle of its top face, which looks straight
    // into the light.
    const glm::vec3 top = Camera::main()->WorldToViewportPoint(glm::vec3(0, 0.5f, 6));
    const glm::ivec3 lit =
        PixelAt(*picture, static_cast<int>(top.x * 540.0f), static_cast<int>((1.0f - top.y) * 960.0f));
    EXPECT_NEAR(lit.r, 255, 2); // ambient 0.2 + light 0.8
    // The slab is 4 deep around z 6, so its front face is at z 4. It stands parallel to the
    // light's direction and gets nothing from it.
    const glm::vec3 front = Camera::main()->WorldToViewportPoint(glm::vec3(0, 0.0f, 4));
    const glm::ivec3 side =
        PixelAt(*picture, static_cast<int>(front.x * 540.0f), static_cast<int>((1.0f - front.y) * 960.0f));
    // 0.2 * 255 is 51.
    EXPECT_NEAR(side.r, 51, 2); // the front face only gets the ambient
}

TEST_F(GlRenderTest, MirroredObjectsStillShowTheirOutside)
{
    Camera* camera = AddCamera();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(glm::vec4(0, 0, 0, 1));
    // A negative scale on one axis reverses the winding of the triangles, so culling that goes by
    // winding would take outer faces for inner ones.
    MeshRenderer* box = AddShape(PrimitiveType::Box, "mirrored", glm::vec3(0, 1, 6), glm::vec3(-2, 2, 2),
                                 Unlit(glm::vec4(0, 1, 0, 1)));
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    const glm::vec3 centre = camera->WorldToViewportPoint(box->transform().position());
    const glm::ivec3 pixel =
        PixelAt(*picture, static_cast<int>(centre.x * 540.0f), static_cast<int>((1.0f - centre.y) * 960.0f));
    EXPECT_EQ(pixel, glm::ivec3(0, 255, 0));
}

// Mirrored placements of shapes that are their own mirror image are drawn with the unmirrored ones' call:
// the picture is the one the shapes give unmirrored, lit from the same side, with their outside showing.
TEST_F(GlRenderTest, MirroredShapesLookAsTheyDoUnmirrored)
{
    Camera* camera = AddCamera();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(glm::vec4(0, 0, 0, 1));
    GameObject* sun = GameObject::Create("Sun");
    // The light comes in at a slant, so a normal that is mirrored wrongly would change the
    // brightness of the sides.
    sun->transform().SetEulerAngles(glm::vec3(30, 60, 0));
    sun->AddComponent<Light>()->SetIntensity(0.8f);
    RenderSettings::SetAmbientLight(glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    auto paint = Material::Create(glm::vec4(0.9f, 0.6f, 0.3f, 1));
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Wedge, PrimitiveType::Cone};
    std::vector<Transform*> placed;
    for (size_t i = 0; i < std::size(shapes); ++i)
    {
        // Gives -3.2, -1.6, 0, 1.6 and 3.2 for the five shapes, a row centred in front of the
        // camera.
        const float x = (static_cast<float>(i) - 2.0f) * 1.6f;
        MeshRenderer* shape = AddShape(shapes[i], "shape", glm::vec3(x, 1, 8), glm::vec3(1.2f), paint);
        shape->transform().SetEulerAngles(glm::vec3(0, 35, 0));
        placed.push_back(&shape->transform());
    }
    const auto unmirrored = Frame();
    for (Transform* shape : placed)
    {
        // The same objects are flipped in place between the two frames. Position, rotation, paint
        // and light stay as they were, so a difference can come only from the mirroring.
        shape->SetLocalScale(glm::vec3(-1.2f, 1.2f, 1.2f));
    }
    const auto mirrored = Frame();
    ASSERT_NE(unmirrored, nullptr);
    ASSERT_NE(mirrored, nullptr);
    int lit = 0;
    int differing = 0;
    for (int y = 0; y < mirrored->height(); ++y)
    {
        for (int x = 0; x < mirrored->width(); ++x)
        {
            const glm::ivec3 before = PixelAt(*unmirrored, x, y);
            const glm::ivec3 after = PixelAt(*mirrored, x, y);
            // The background is black, so a pixel that is not black belongs to a shape.
            lit += before != glm::ivec3(0) ? 1 : 0;
            const glm::ivec3 gap = glm::abs(after - before);
            // The largest gap of the three channels counts, and up to 8 is let through as
            // rounding.
            differing += std::max({gap.r, gap.g, gap.b}) > 8 ? 1 : 0;
        }
    }
    // Guards the comparison below, since two empty pictures would also be equal.
    EXPECT_GT(lit, 20000) << "the shapes show";
    // Cut into triangles along the other diagonals, a few edge pixels may round the other way.
    EXPECT_LT(differing, lit / 200);
}

TEST_F(GlRenderTest, DrawsUiQuadsWithFillsAndClipsOverTheWorld)
{
    Camera* camera = AddCamera();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(glm::vec4(0, 0, 0, 1));
    UiDrawCommand ring;
    ring.position = glm::vec2(100, 100);
    ring.size = glm::vec2(200, 200);
    ring.color = glm::vec4(1, 0, 0, 1);
    ring.fillMethod = UiFillMethod::Radial360;
    // The square runs from 100 to 300 both ways, so its centre is (200, 200). A quarter turn
    // starting at the top and going clockwise fills the part up and to the right of it.
    ring.fillAmount = 0.25f;
    UiDrawList::Get().Add(ring);
    UiDrawCommand clipped;
    clipped.position = glm::vec2(0, 500);
    clipped.size = glm::vec2(540, 100);
    clipped.color = glm::vec4(0, 0, 1, 1);
    // The clip is a position followed by a size, so it ends at x 270 and hides the right half of
    // the 540 wide bar.
    clipped.clip = glm::vec4(0, 500, 270, 100);
    UiDrawList::Get().Add(clipped);

    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelAt(*picture, 250, 150), glm::ivec3(255, 0, 0)); // top-right quarter: filled
    EXPECT_EQ(PixelAt(*picture, 150, 250), glm::ivec3(0, 0, 0));   // bottom-left: not yet
    EXPECT_EQ(PixelAt(*picture, 100, 550), glm::ivec3(0, 0, 255));
    EXPECT_EQ(PixelAt(*picture, 400, 550), glm::ivec3(0, 0, 0)); // outside the clip
}

TEST_F(GlRenderTest, PicturesAreUploadedAgainWhenTheyChangeAndCopiesGetTheirOwn)
{
    AddCamera()->SetClearFlags(CameraClearFlags::SolidColor);
    auto red = Texture::Solid(255, 0, 0);
    // Adds a 40 by 40 square whose middle is at (x + 20, 30), which is where the checks below
    // sample. It is called again before each frame that should show it.
    const auto quad = [](const std::shared_ptr<Texture>& texture, float x)
    {
        UiDrawCommand command;
        command.position = glm::vec2(x, 10);
        command.size = glm::vec2(40, 40);
        command.texture = texture;
        UiDrawList::Get().Add(command);
    };
    quad(red, 10);
    // This frame makes the backend upload the red picture, so the changes that follow meet an
    // existing copy.
    ASSERT_NE(Frame(), nullptr);

    auto green = std::make_shared<Texture>(*red); // carries the original's upload record
    // A solid picture is one pixel, so four bytes replace all of it.
    green->MutablePixels() = {0, 255, 0, 255};
    red->MutablePixels() = {255, 255, 0, 255}; // now yellow
    quad(red, 10);
    quad(green, 60);
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    // Red here would mean that the changed pixels were not uploaded again.
    EXPECT_EQ(PixelAt(*picture, 30, 30), glm::ivec3(255, 255, 0));
    // The original's colour here would mean that the copy was drawn with the original's upload.
    EXPECT_EQ(PixelAt(*picture, 80, 30), glm::ivec3(0, 255, 0));

    // Pictures and meshes that go away free their copies; drawing goes on.
    red.reset();
    green.reset();
    // Build gives a mesh of this test's own, while the renderer is created with a box from Get and
    // switched over to it before the frame.
    auto mesh = PrimitiveMesh::Build(PrimitiveType::Cone);
    MeshRenderer* cone =
        AddShape(PrimitiveType::Box, "cone", glm::vec3(0, 1, 6), glm::vec3(2.0f), Unlit(k_Marker));
    cone->SetMesh(mesh);
    ASSERT_NE(Frame(), nullptr);
    // The renderer lets go of the cone first, so that the reset below drops the reference this
    // test still holds.
    cone->SetMesh(PrimitiveMesh::Get(PrimitiveType::Sphere));
    mesh.reset();
    quad(Texture::Solid(0, 0, 255), 10);
    const auto after = Frame();
    ASSERT_NE(after, nullptr);
    // A new picture drawn where the released one was must show its own blue and not the old
    // yellow.
    EXPECT_EQ(PixelAt(*after, 30, 30), glm::ivec3(0, 0, 255));
}
