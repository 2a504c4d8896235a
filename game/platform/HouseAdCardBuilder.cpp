/*
 * Assembles the ad card's widget tree in code. Build makes the canvas root and the backdrop, then
 * the banner and notice, the card with its picture, countdown and texts, and last the close
 * button. The helpers Place, AddImage and AddText each do one step: position a rectangle, then
 * give it an image or a label. Creation order matters, since overlapping widgets rely on later
 * ones drawing over earlier ones. The title, number and reward labels start empty, and no
 * HouseAdCard component is added here.
 */
#include "game/platform/HouseAdCardBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/HouseAdCard.h"

#include <string>

namespace
{
// Channels run from 0 to 1, alpha last; at 0.94 the backdrop lets a trace of the game through.
constexpr glm::vec4 k_Backdrop{0.11f, 0.16f, 0.29f, 0.94f};
constexpr glm::vec4 k_Sun{1.0f, 0.85f, 0.24f, 1.0f};
constexpr glm::vec4 k_Paper{1.0f, 0.97f, 0.91f, 1.0f};
constexpr glm::vec4 k_Ink{0.17f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 k_Mint{0.02f, 0.84f, 0.63f, 1.0f};
constexpr glm::vec4 k_RingShade{0.80f, 0.80f, 0.86f, 1.0f};
constexpr glm::vec4 k_CloseRed{1.0f, 0.35f, 0.37f, 1.0f};
constexpr glm::vec4 k_White{1.0f};

engine::Sprite Picture(const char* name)
{
    return engine::Sprite{
        engine::Texture::LoadPng(engine::Application::streamingAssetsPath() + "/ads/" + std::string(name))};
}

// Both anchors are the same point of the parent, so the rectangle keeps its given size whatever
// the parent's size, and the position is an offset from that point. Y grows upwards: widgets
// anchored at the top use negative offsets, those at the bottom positive ones.
engine::RectTransform& Place(const char* name, engine::Transform& parent, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size)
{
    engine::RectTransform& rect = *engine::RectTransform::Create(name, &parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Images ignore touches unless the caller turns them back on, as the backdrop and the close
// button's face do. Otherwise decoration could swallow a press meant for what lies beneath.
engine::Image& AddImage(engine::RectTransform& rect, const glm::vec4& color, engine::Sprite sprite = {})
{
    auto& image = *rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

// Labels ignore touches too, so a press on the "X" reaches the button's face under it.
engine::Text& AddText(engine::RectTransform& rect, int size, const glm::vec4& color,
                      const std::string& text = "")
{
    auto& label = *rect.gameObject().AddComponent<engine::Text>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetText(text);
    label.SetRaycastTarget(false);
    return label;
}

void BuildPicture(engine::Transform& card)
{
    constexpr glm::vec2 k_Top{0.5f, 1.0f};
    engine::RectTransform& picture = Place("Picture", card, k_Top, {0.0f, -330.0f}, {840.0f, 560.0f});
    AddImage(picture, k_White);
    constexpr glm::vec2 k_Centre{0.5f};
    constexpr glm::vec2 k_CarSize{640.0f, 360.0f};
    // Body and details share one position and size, so the two pictures line up as one car. They
    // are separate because HouseAdCard tints only the body; white here is a neutral start.
    AddImage(Place("CarBody", picture.transform(), k_Centre, {0.0f, -20.0f}, k_CarSize), k_White,
             Picture("car_body.png"));
    AddImage(Place("CarDetails", picture.transform(), k_Centre, {0.0f, -20.0f}, k_CarSize), k_White,
             Picture("car_details.png"));
}

void BuildCountdown(engine::Transform& card)
{
    constexpr glm::vec2 k_Bottom{0.5f, 0.0f};
    // The ring is made of stacked discs: grey shade, mint sweep, then a paper disc that hides the
    // middle. Discs of 230 and 170 leave a band (230 - 170) / 2 = 30 wide, and the number sits in
    // the hole.
    engine::RectTransform& ring = Place("Countdown", card, k_Bottom, {0.0f, 330.0f}, {230.0f, 230.0f});
    AddImage(ring, k_RingShade, Picture("disc.png"));
    engine::RectTransform& fill =
        Place("Fill", ring.transform(), glm::vec2(0.5f), {0.0f, 0.0f}, {230.0f, 230.0f});
    engine::Image& sweep = AddImage(fill, k_Mint, Picture("disc.png"));
    sweep.SetType(engine::ImageType::Filled);
    sweep.SetFillMethod(engine::FillMethod::Radial360);
    // Starts empty; HouseAdCard raises the amount towards 1 as the countdown runs.
    sweep.SetFillAmount(0.0f);
    engine::RectTransform& hole =
        Place("Hole", ring.transform(), glm::vec2(0.5f), {0.0f, 0.0f}, {170.0f, 170.0f});
    AddImage(hole, k_Paper, Picture("disc.png"));
    AddText(Place("Number", ring.transform(), glm::vec2(0.5f), {0.0f, 0.0f}, {170.0f, 170.0f}), 100, k_Ink);
}

void BuildCard(engine::Transform& root)
{
    engine::RectTransform& card = Place("Card", root, glm::vec2(0.5f), {0.0f, -90.0f}, {920.0f, 1260.0f});
    AddImage(card, k_Paper);
    BuildPicture(card.transform());
    // The box is fixed while car and zone names vary in length, so the size may drop from 72 to 40
    // to fit.
    AddText(Place("Title", card.transform(), {0.5f, 1.0f}, {0.0f, -720.0f}, {860.0f, 140.0f}), 72, k_Ink)
        .SetBestFit(true, 40, 72);
    BuildCountdown(card.transform());
    AddText(Place("Reward", card.transform(), {0.5f, 0.0f}, {0.0f, 120.0f}, {860.0f, 110.0f}), 52, k_Ink)
        .SetBestFit(true, 30, 52);
}

void BuildCloseButton(engine::Transform& root)
{
    engine::RectTransform& close =
        Place("CloseButton", root, {1.0f, 1.0f}, {-115.0f, -115.0f}, {180.0f, 180.0f});
    engine::Image& face = AddImage(close, k_CloseRed, Picture("disc.png"));
    // Turned back on because AddImage switches it off; without it the button's face would get no
    // presses.
    face.SetRaycastTarget(true);
    close.gameObject().AddComponent<engine::Button>()->SetTargetGraphic(&face);
    AddText(Place("Label", close.transform(), glm::vec2(0.5f), {0.0f, 4.0f}, {180.0f, 180.0f}), 110, k_White,
            "X");
}
} // namespace

engine::GameObject& HouseAdCardBuilder::Build()
{
    engine::RectTransform& root = *engine::RectTransform::Create("HouseAdCard");
    root.gameObject().AddComponent<engine::Canvas>()->SetSortOrder(HouseAdCard::k_SortOrder);
    engine::RectTransform& backdrop = *engine::RectTransform::Create("Backdrop", &root.transform());
    // Stretched over the whole root rather than given a size, so it covers any screen shape.
    backdrop.Stretch();
    // The backdrop takes every touch, so nothing behind the card is pressed while it shows.
    AddImage(backdrop, k_Backdrop).SetRaycastTarget(true);
    AddText(Place("Banner", root.transform(), {0.5f, 1.0f}, {0.0f, -210.0f}, {640.0f, 130.0f}), 96, k_Sun,
            "PLAY BREAK!")
        .SetBestFit(true, 60, 96);
    AddText(Place("AdNotice", root.transform(), {0.5f, 1.0f}, {0.0f, -310.0f}, {860.0f, 60.0f}), 40, k_White,
            "This is an ad for our own game")
        .SetBestFit(true, 24, 40);
    BuildCard(root.transform());
    BuildCloseButton(root.transform());
    return root.gameObject();
}
