/*
 * Builds a self-contained display scene in code: a sky with fog, a camera and a light, a coloured
 * road, a toy car on a turntable, a canvas with localized texts and a sound button, and the menu
 * music. Build calls one helper for each of these, and they share nothing but the constants and
 * the small shape and interface helpers. Motion comes from components attached on the way, such as
 * the rotators and the bend, so nothing here runs per frame. A toy car or music player that is not
 * available is logged and left out while the rest is still built.
 */
#include "game/scenes/ShowcaseScene.h"

#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/localization/LocalizationElementController.h"
#include "game/scenes/ShowcaseSceneBend.h"
#include "game/track/run/Lanes.h"
#include "game/util/ObjectRotator.h"
#include "game/util/ParticleSimulationSpace.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <vector>

using engine::GameObject;
using engine::PrimitiveType;

namespace
{

// Row 0 lies one row behind the origin, so 45 rows reach from -1 to 43 row depths. Depth and lane
// width come from Lanes, which keeps the spacing equal to the run's.
constexpr int k_Rows = 45;
constexpr float k_RowDepth = Lanes::k_TileDepth;
constexpr float k_LaneWidth = Lanes::k_TileWidth;
// Used as the fog's colour, so the far end of the road fades into it.
const glm::vec4 k_Horizon(0.80f, 0.92f, 0.98f, 1.0f);

// A toy car in the look of the game's cars: round body, big wheels, a driver's head and a spoiler.
constexpr const char* k_ToyCar = R"({
  "materials": {
    "paint": {"color": "#FF5A5F"},
    "tyre": {"color": "#2B2D42"},
    "chrome": {"color": "#F1FAEE", "emission": "#202020"}
  },
  "parts": [
    {"name": "body", "shape": "capsule", "position": [0, 0.55, 0], "rotation": [90, 0, 0], "scale": [1.3, 0.9, 0.55], "material": "paint"},
    {"name": "seat", "shape": "box", "position": [0, 0.9, -0.2], "scale": [0.8, 0.25, 0.6], "color": "#4D96FF"},
    {"name": "head", "shape": "sphere", "position": [0, 1.35, -0.2], "scale": 0.55, "color": "#FFD6A5"},
    {"name": "helmet", "shape": "sphere", "position": [0, 1.45, -0.22], "scale": [0.6, 0.4, 0.6], "color": "#FFD93D"},
    {"name": "wing", "shape": "box", "position": [0, 1.15, -0.95], "scale": [1.4, 0.08, 0.35], "color": "#FFD93D"},
    {"name": "wheelFL", "shape": "cylinder", "position": [-0.75, 0.35, 0.65], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "material": "tyre"},
    {"name": "wheelFR", "shape": "cylinder", "position": [0.75, 0.35, 0.65], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "material": "tyre"},
    {"name": "wheelBL", "shape": "cylinder", "position": [-0.75, 0.35, -0.65], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "material": "tyre"},
    {"name": "wheelBR", "shape": "cylinder", "position": [0.75, 0.35, -0.65], "rotation": [0, 0, 90], "scale": [0.7, 0.3, 0.7], "material": "tyre"},
    {"name": "tail", "shape": "cylinder", "position": [0.35, 0.4, -1.15], "rotation": [90, 0, 0], "scale": [0.18, 0.3, 0.18], "material": "chrome"}
  ]
})";

// The size becomes the object's local scale, so anything parented to the result would be stretched
// too; for that reason shapes are hung under unscaled objects. The parent must not be null. The
// result is returned for callers that still need to turn it.
GameObject* AddShape(PrimitiveType shape, const char* name, const glm::vec3& position, const glm::vec3& size,
                     const std::shared_ptr<engine::Material>& material, GameObject* parent)
{
    GameObject* object = GameObject::Create(name, &parent->transform());
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(size);
    object->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Get(shape), material);
    return object;
}

// An upright gold disc spinning about the vertical, each from its own starting angle.
void AddCoin(const glm::vec3& position, const std::shared_ptr<engine::Material>& gold, GameObject* road)
{
    // Two objects are used so that the two rotations stay apart: the outer one spins about the
    // vertical, and the disc inside keeps its fixed tilt of 90 degrees. With both on one object,
    // the spin would have to preserve the tilt.
    GameObject* coin = GameObject::Create("Coin", &road->transform());
    coin->transform().SetLocalPosition(position);
    auto* spin = coin->AddComponent<ObjectRotator>();
    spin->rotateAroundY = true;
    spin->rotationSpeed = 180.0f;
    spin->randomizeStartingRotation = true;
    // The disc's thin side, 0.16, lies along the cylinder's axis. The tilt below lays that axis
    // flat, which stands the coin on its edge.
    AddShape(PrimitiveType::Cylinder, "Disc", glm::vec3(0.0f), glm::vec3(1.0f, 0.16f, 1.0f), gold, coin)
        ->transform()
        .SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
}

void BuildAtmosphere()
{
    engine::RenderSettings::SetAmbientLight(glm::vec4(0.55f, 0.55f, 0.62f, 1.0f));
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(k_Horizon);
    // Linear fog leaves everything nearer than 30 clear, is half strength at 90 and covers fully
    // from 150 on.
    engine::RenderSettings::SetFogStartDistance(30.0f);
    engine::RenderSettings::SetFogEndDistance(150.0f);
    auto sky = engine::Material::Create(glm::vec4(1.0f), "ShowcaseSky");
    sky->SetMainTexture(
        engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/skies/toy.png"));
    engine::RenderSettings::SetSkybox(sky);
    engine::RenderSettings::SetSkyScrollPerTurn(0.5f);
}

void BuildCameraAndLight()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(glm::vec3(0.0f, 4.6f, -9.0f));
    // Must follow SetPosition, because the direction is worked out from where the camera stands at
    // the time of the call.
    cameraObject->transform().LookAt(glm::vec3(0.0f, 1.0f, 12.0f));
    // Lies beyond the fog's end at 150, so objects are fully fogged before the far plane cuts them
    // off.
    cameraObject->AddComponent<engine::Camera>()->SetFarClipPlane(220.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(glm::vec4(1.0f, 0.96f, 0.86f, 1.0f));
    light->SetIntensity(1.05f);
}

// Three lanes of coloured tiles with red and white kerbs, trees on both sides and spinning coins.
void BuildRoad()
{
    GameObject* road = GameObject::Create("Road");
    const std::array<glm::vec4, 6> palette = {
        glm::vec4(1.0f, 0.35f, 0.37f, 1), glm::vec4(1.0f, 0.85f, 0.24f, 1),
        glm::vec4(0.30f, 0.59f, 1.0f, 1), glm::vec4(0.02f, 0.84f, 0.63f, 1),
        glm::vec4(1.0f, 0.55f, 0.15f, 1), glm::vec4(0.61f, 0.36f, 0.90f, 1)};
    // One material per colour, shared by all 135 tiles, so a change to one of them recolours every
    // tile that uses it.
    std::vector<std::shared_ptr<engine::Material>> tiles;
    for (const glm::vec4& color : palette)
    {
        tiles.push_back(engine::Material::Create(color, "Tile"));
    }
    const auto kerbRed = engine::Material::Create(glm::vec4(0.93f, 0.2f, 0.22f, 1), "KerbRed");
    const auto kerbWhite = engine::Material::Create(glm::vec4(0.97f, 0.97f, 0.97f, 1), "KerbWhite");
    const auto trunk = engine::Material::Create(glm::vec4(0.55f, 0.35f, 0.2f, 1), "Trunk");
    const auto leaves = engine::Material::Create(glm::vec4(0.25f, 0.75f, 0.3f, 1), "Leaves");
    const auto gold = engine::Material::Create(glm::vec4(1.0f, 0.85f, 0.1f, 1), "Gold");
    // A faint glow of its own keeps the gold from going dark on the side turned away from the
    // light.
    gold->SetColor("_EmissionColor", glm::vec4(0.35f, 0.28f, 0.0f, 1));

    for (int row = 0; row < k_Rows; ++row)
    {
        const float z = static_cast<float>(row - 1) * k_RowDepth;
        for (int lane = -1; lane <= 1; ++lane)
        {
            // The tile's centre is half its thickness below zero, which puts the road's surface at
            // height 0. Adding 6 keeps the index from going negative: row 0, lane -1 gives 0 - 2 +
            // 6 = 4, and lanes 0 and 1 give 0 and 2. Neighbours differ by 2 across and by 1 along
            // the road, so no two touching tiles share a colour, not even diagonally.
            AddShape(PrimitiveType::Box, "Tile", glm::vec3(static_cast<float>(lane) * k_LaneWidth, -0.15f, z),
                     glm::vec3(2.4f, 0.3f, 3.8f), tiles[static_cast<size_t>((row + 2 * lane + 6) % 6)], road);
        }
        for (const float side : {-1.0f, 1.0f})
        {
            // The kerb's top is at 0.15, a little above the tiles, and its colour changes with
            // each row.
            AddShape(PrimitiveType::Box, "Kerb", glm::vec3(side * 4.0f, -0.05f, z),
                     glm::vec3(0.6f, 0.4f, 3.9f), row % 2 == 0 ? kerbRed : kerbWhite, road);
            // Rows 0, 3, 6 and so on up to 42 get a tree on each side, 30 in all.
            if (row % 3 == 0)
            {
                AddShape(PrimitiveType::Cylinder, "Trunk", glm::vec3(side * 6.5f, 0.7f, z),
                         glm::vec3(0.45f, 1.4f, 0.45f), trunk, road);
                AddShape(PrimitiveType::Sphere, "Crown", glm::vec3(side * 6.5f, 2.1f, z), glm::vec3(1.9f),
                         leaves, road);
            }
        }
        // Coins start at row 3 and come every fourth row. The integer division counts them, so the
        // lane steps through -1, 0, 1: row 3 gives lane -1, row 7 lane 0, row 11 lane 1, and row
        // 15 starts again at -1.
        if (row % 4 == 3)
        {
            AddCoin(glm::vec3(static_cast<float>((row / 4) % 3 - 1) * k_LaneWidth, 1.0f, z), gold, road);
        }
    }
}

// The car turns on a turntable; the puffs from its exhaust live in the car's space and turn with it.
void BuildTurntableCar()
{
    // The stand itself does not turn; only the car on it carries a rotator. The disc's top is at
    // 0.2, the height at which the car is placed, and the model's wheels reach down to its own
    // zero, so they rest on the disc.
    GameObject* stand = GameObject::Create("Turntable");
    stand->transform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    AddShape(PrimitiveType::Cylinder, "Disc", glm::vec3(0.0f, 0.1f, 0.0f), glm::vec3(3.6f, 0.2f, 3.6f),
             engine::Material::Create(glm::vec4(0.96f, 0.96f, 1.0f, 1), "Disc"), stand);

    std::string error;
    // Two kinds of mistake in the model text show up differently: broken JSON syntax makes parse
    // throw, while valid JSON that is not a valid model gives an empty result with the reason in
    // error.
    const std::optional<engine::ModelDescription> model =
        engine::ModelDescription::FromJson(nlohmann::json::parse(k_ToyCar), error);
    // Leaves an empty turntable behind; the scene's other parts do not depend on the car.
    if (!model)
    {
        engine::Log::Error("Showcase: the toy car's model is not valid: " + error);
        return;
    }
    GameObject* car = engine::ModelBuilder::Build(*model, "ToyCar", &stand->transform());
    car->transform().SetLocalPosition(glm::vec3(0.0f, 0.2f, 0.0f));
    auto* rotator = car->AddComponent<ObjectRotator>();
    rotator->rotateAroundY = true;
    rotator->rotationSpeed = 40.0f;

    // The name must match the part "tail" in k_ToyCar. If it is not found, the exhaust hangs on
    // the car itself, at its origin.
    GameObject* tail = car->Find("tail");
    GameObject* exhaust =
        GameObject::Create("Exhaust", tail != nullptr ? &tail->transform() : &car->transform());
    auto* puffs = exhaust->AddComponent<engine::ParticleSystem>();
    puffs->main.startLifetime = {0.8f, 1.4f};
    puffs->main.startSpeed = {0.6f, 1.2f};
    puffs->main.startSize = {0.2f, 0.4f};
    puffs->main.startColor = glm::vec4(0.95f, 0.95f, 1.0f, 0.8f);
    puffs->overLifetime.sizeTo = 2.0f;
    puffs->overLifetime.colorTo = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    puffs->shape.direction = glm::vec3(0.0f, -1.0f, 0.3f); // out of the pipe, which points backwards
    puffs->shape.angle = 20.0f;
    // With lifetimes of 0.8 to 1.4 seconds, 14 puffs a second keep about 15 alive at a time, and
    // never many more than 20.
    puffs->emission.rateOverTime = 14.0f;
    exhaust->AddComponent<ParticleSimulationSpace>();
}

// The text fills its parent and is centred in it, so size and place are set on the parent. It
// takes no raycasts, so a press on the coin button's label reaches the button's face behind it.
engine::Text* AddText(engine::RectTransform& parent, const char* name, std::string text, int size)
{
    engine::RectTransform* rect = engine::RectTransform::Create(name, &parent.transform());
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// A strip across its parent, `inset` narrower, its top `top` below the parent's.
engine::RectTransform* AddStrip(engine::RectTransform& parent, const char* name, float inset, float height,
                                float top)
{
    engine::RectTransform* strip = engine::RectTransform::Create(name, &parent.transform());
    // The anchors span the parent's full width, so the x of the size is a difference from that
    // width: an inset of 80 leaves 40 free on each side. Y points up, hence the minus before top.
    strip->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
    strip->SetPivot(glm::vec2(0.5f, 1.0f));
    strip->SetSizeDelta(glm::vec2(-inset, height));
    strip->SetAnchoredPosition(glm::vec2(0.0f, -top));
    return strip;
}

// A dark see-through strip across the top of the canvas.
engine::RectTransform* AddPanel(engine::RectTransform& canvas, const char* name, float height, float top,
                                float alpha)
{
    // Every panel is 80 narrower than the canvas. Its image takes no raycasts, so it does not
    // catch presses meant for something else.
    engine::RectTransform* panel = AddStrip(canvas, name, 80.0f, height, top);
    auto* background = panel->gameObject().AddComponent<engine::Image>();
    background->SetColor(glm::vec4(0.1f, 0.12f, 0.3f, alpha));
    background->SetRaycastTarget(false);
    return panel;
}

// Texts of the device's language under the greeting: a title with emoji, a sentence of two lines and one with
// a coloured link.
void BuildLocalizedTexts(engine::RectTransform& canvas)
{
    using Key = LocalizationController::LOCALIZED_STRINGS;
    // The banner covers 80 to 380 from the top, so this panel starts 20 below it and ends at 830.
    // If the banner grows, move this down with it.
    engine::RectTransform* panel = AddPanel(canvas, "Texts", 430.0f, 400.0f, 0.45f);
    struct Line
    {
        const char* name;
        Key key;
        float height;
    };
    const std::array<Line, 3> lines{{
        {"Title", Key::NOTIFICATION_DAILY_TITLE, 110.0f},
        {"Question", Key::RATE_US_BODY, 160.0f},
        {"Link", Key::PRIVACY_LINK, 130.0f},
    }};
    // Running top of the next row. The rows start at 10, 120 and 280, and the last one ends at
    // 410, inside the panel's 430; a further line needs a taller panel.
    float top = 10.0f;
    for (const Line& line : lines)
    {
        engine::RectTransform* row = AddStrip(*panel, line.name, 40.0f, line.height, top);
        top += line.height;
        // The label starts empty, as its text depends on the language; the row's controller gets
        // the key for it. Translations differ in length, so the size may adapt between 24 and 56.
        AddText(*row, "Label", "", 48)->SetBestFit(true, 24, 56);
        row->gameObject().AddComponent<LocalizationElementController>()->localizationKey = line.key;
    }
}

void BuildInterface()
{
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject().AddComponent<engine::Canvas>();

    engine::RectTransform* banner = AddPanel(*canvas, "Banner", 300.0f, 80.0f, 0.55f);
    AddText(*banner, "Greeting", ShowcaseScene::k_Greeting, 70);
    BuildLocalizedTexts(*canvas);

    engine::RectTransform* coin = engine::RectTransform::Create("CoinButton", &canvas->transform());
    coin->SetAnchors(glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f));
    coin->SetSizeDelta(glm::vec2(460.0f, 170.0f));
    coin->SetAnchoredPosition(glm::vec2(0.0f, 240.0f));
    // Unlike the panels' images, this one keeps its raycast setting, since it is the surface the
    // button is pressed on.
    auto* face = coin->gameObject().AddComponent<engine::Image>();
    face->SetColor(glm::vec4(1.0f, 0.72f, 0.1f, 1.0f));
    auto* button = coin->gameObject().AddComponent<engine::Button>();
    // The sound manager is looked up at each press, not when the scene is built, so it has to
    // exist only by then.
    button->onClick().AddListener([] { SoundManager::Instance()->PlayGameSound("Coin", 1.0f); });
    AddText(*coin, "Label", "Coin!", 72)->SetColor(glm::vec4(0.35f, 0.18f, 0.0f, 1.0f));
}

// The stem is set before the restart, so that the restart plays the new theme. The coroutine is
// started on the player itself and so belongs to it, not to an object of this scene.
void StartMenuMusic()
{
    MusicPlayer* player = MusicPlayer::instance();
    if (player == nullptr)
    {
        engine::Log::Error("Showcase: no music player to play the menu theme");
        return;
    }
    player->SetStem(engine::AudioClip::Load("MenuTheme"));
    player->StartCoroutine(player->RestartStem());
}

} // namespace

void ShowcaseScene::Build(engine::Scene&)
{
    BuildAtmosphere();
    BuildCameraAndLight();
    BuildRoad();
    BuildTurntableCar();
    BuildInterface();
    // The pinned bend is read once, here, so it has to be set before the scene is built; a later
    // change to s_PinnedBend does not reach this component.
    GameObject::Create("WorldBend")->AddComponent<ShowcaseSceneBend>()->pinned = s_PinnedBend;
    StartMenuMusic();
}
