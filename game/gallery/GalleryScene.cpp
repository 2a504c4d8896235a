/*
 * Builds the gallery's scene from nothing: a camera, a light, a canvas with three text strips, and
 * the ContentGallery that drives them. The camera's position and the light's colour and strength
 * are left to the gallery, which sets them for each view. The opening zone, segment and bend are
 * copied from s_Opening, so they must be set before Build runs.
 */
#include "game/gallery/GalleryScene.h"

#include "game/gallery/ContentGallery.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::RectTransform;

namespace
{
// A strip across the screen hanging from the top (anchorY 1) or standing on the bottom (anchorY 0), `inset`
// canvas units in, with a label on a dark band.
engine::Text* AddStrip(RectTransform& canvas, const char* name, float anchorY, float inset, float height,
                       int fontSize)
{
    RectTransform* strip = RectTransform::Create(name, &canvas.transform());
    // Anchored to both sides with a width delta of 0, the strip is as wide as the canvas at any
    // size.
    strip->SetAnchors(glm::vec2(0.0f, anchorY), glm::vec2(1.0f, anchorY));
    // With the pivot on the anchored edge, the height grows inwards and the strip stays on screen.
    strip->SetPivot(glm::vec2(0.5f, anchorY));
    strip->SetSizeDelta(glm::vec2(0.0f, height));
    // Positive y points up, so a strip at the top moves inwards by a negative offset.
    strip->SetAnchoredPosition(glm::vec2(0.0f, anchorY > 0.5f ? -inset : inset));
    auto* band = strip->gameObject().AddComponent<engine::Image>();
    band->SetColor(glm::vec4(0.05f, 0.07f, 0.2f, 0.6f));
    band->SetRaycastTarget(false);
    RectTransform* label = RectTransform::Create("Label", &strip->transform());
    label->Stretch();
    // Leaves 40 units free at the sides and 10 above and below, so a 120 high strip has 100 for
    // its text.
    label->SetOffsetMin(glm::vec2(40.0f, 10.0f));
    label->SetOffsetMax(glm::vec2(-40.0f, -10.0f));
    auto* text = label->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    return text;
}
} // namespace

void GalleryScene::Build(engine::Scene&)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform().SetEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
    auto* sun = sunObject->AddComponent<engine::Light>();

    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->gameObject().AddComponent<engine::Canvas>();
    engine::Text* title = AddStrip(*canvas, "Zone", 1.0f, 0.0f, 120.0f, 60);
    // Starts 120 down, right under the zone strip, and reaches to 290. Its 150 units of text
    // height hold the two lines of size 50 that the gallery writes.
    engine::Text* caption = AddStrip(*canvas, "Segment", 1.0f, 120.0f, 170.0f, 50);
    // Never changes afterwards, so its text is set here and no reference is kept.
    AddStrip(*canvas, "Keys", 0.0f, 0.0f, 110.0f, 44)->SetText("← → segment     ↑ ↓ zone");

    auto* gallery = GameObject::Create("Gallery")->AddComponent<ContentGallery>();
    // The gallery skips a camera, light or label it wasn't given without a message, so a link
    // forgotten here shows only as a missing effect.
    gallery->startZone = s_Opening.zone;
    gallery->startSegment = s_Opening.segment;
    gallery->bend = s_Opening.bend;
    gallery->camera = camera;
    gallery->sun = sun;
    gallery->title = title;
    gallery->caption = caption;
}
