/*
 * Builds user-interface components from their JSON descriptions. Register files one function per
 * component name; apart from the one for ScreenLayout, each turns the object into a widget through
 * Widget before it adds or fills anything. Most fields fall back to the value the new component
 * already holds, so a description states only what differs. ReadText and ReadButton are public and
 * take a component that was already added, which lets other factories reuse them for richer
 * widgets.
 */
#include "engine/assets/UiComponentFactories.h"

#include "engine/assets/AssetFactories.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OperationBinding.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"

#include <array>
#include <utility>

namespace engine
{
namespace
{
using namespace std::string_view_literals;

// The reader compares these names exactly, so "upperleft" is an error and leaves the fallback.
// Renaming an entry breaks content that uses it.
constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> k_Alignments = {{
    {"UpperLeft"sv, TextAnchor::UpperLeft},
    {"UpperCenter"sv, TextAnchor::UpperCenter},
    {"UpperRight"sv, TextAnchor::UpperRight},
    {"MiddleLeft"sv, TextAnchor::MiddleLeft},
    {"MiddleCenter"sv, TextAnchor::MiddleCenter},
    {"MiddleRight"sv, TextAnchor::MiddleRight},
    {"LowerLeft"sv, TextAnchor::LowerLeft},
    {"LowerCenter"sv, TextAnchor::LowerCenter},
    {"LowerRight"sv, TextAnchor::LowerRight},
}};
constexpr std::array<std::pair<std::string_view, FillMethod>, 3> k_FillMethods = {{
    {"Horizontal"sv, FillMethod::Horizontal},
    {"Vertical"sv, FillMethod::Vertical},
    {"Radial360"sv, FillMethod::Radial360},
}};
constexpr std::array<std::pair<std::string_view, FillOrigin>, 4> k_FillOrigins = {{
    {"Left"sv, FillOrigin::Left},
    {"Right"sv, FillOrigin::Right},
    {"Bottom"sv, FillOrigin::Bottom},
    {"Top"sv, FillOrigin::Top},
}};

// Every widget lives on the "UI" layer with a rectangle, whichever component its description lists first.
RectTransform& Widget(GameObject& object)
{
    object.SetLayer(LayerMask::k_UI);
    return RectTransform::Require(object);
}

// Goes from the broad settings to the narrow ones, each step starting from what the previous one
// left: stretch, then a shared anchor, then the separate corners. Moving a step up would let a
// broader setting overwrite a narrower one.
void ReadRect(GameObject& object, AssetReader& fields)
{
    RectTransform& rect = Widget(object);
    if (fields.Bool("stretch", false))
    {
        rect.Stretch();
    }
    // Guarded because SetAnchors sets both corners: run without the key, it would collapse a
    // stretched rectangle to a single point.
    if (fields.Has("anchor"))
    {
        const glm::vec2 anchor = fields.Vec2("anchor", rect.anchorMin());
        rect.SetAnchors(anchor, anchor);
    }
    // The fallback is the corner as set above. With "anchor": [0.5, 0] and "anchorMax": [1, 0],
    // the minimum stays at (0.5, 0) and only the maximum moves to (1, 0).
    rect.SetAnchorMin(fields.Vec2("anchorMin", rect.anchorMin()));
    rect.SetAnchorMax(fields.Vec2("anchorMax", rect.anchorMax()));
    rect.SetPivot(fields.Vec2("pivot", rect.pivot()));
    rect.SetSizeDelta(fields.Vec2("size", rect.sizeDelta()));
    rect.SetAnchoredPosition(fields.Vec2("position", rect.anchoredPosition()));
}

// Shared by images and texts. Absent fields keep the graphic's present values, so it can follow a
// factory's own defaults without undoing them.
void ReadGraphic(Graphic& graphic, const AssetReader& fields)
{
    graphic.SetColor(fields.Color("color", graphic.color()));
    graphic.SetRaycastTarget(fields.Bool("raycastTarget", graphic.raycastTarget()));
}

void ReadImage(GameObject& object, AssetReader& fields)
{
    Widget(object);
    auto* image = object.AddComponent<Image>();
    ReadGraphic(*image, fields);
    // An empty or absent name skips loading, and the image keeps the sprite it was created with.
    // Otherwise the name is a path below the content folder, extension included, since nothing is
    // appended to it.
    const std::string picture = fields.String("sprite", "");
    if (!picture.empty())
    {
        Sprite sprite;
        sprite.texture = Texture::LoadPng(Application::streamingAssetsPath() + "/" + picture);
        if (!sprite.texture)
        {
            fields.Error("sprite", "no picture at '" + picture + "' in the content folder");
        }
        image->SetSprite(std::move(sprite));
    }
    image->SetPreserveAspect(fields.Bool("preserveAspect", false));
    // This key alone switches the image to the filled type. The origin and amount are read only
    // along with it; written without "fillMethod" they have no effect and count as keys nobody
    // asked for. With just "fillMethod" the image fills from the left and is completely full.
    if (fields.Has("fillMethod"))
    {
        image->SetType(ImageType::Filled);
        image->SetFillMethod(fields.Enum<FillMethod>("fillMethod", FillMethod::Horizontal, k_FillMethods));
        image->SetFillOrigin(fields.Enum<FillOrigin>("fillOrigin", FillOrigin::Left, k_FillOrigins));
        image->SetFillAmount(fields.Float("fillAmount", 1.0f));
    }
}

// The three settings fall back to the canvas's own values, so the defaults live in Canvas and not
// here.
void ReadCanvas(GameObject& object, AssetReader& fields)
{
    Widget(object);
    auto* canvas = object.AddComponent<Canvas>();
    canvas->SetSortOrder(fields.Int("sortOrder", canvas->sortOrder()));
    canvas->SetMatchWidthOrHeight(fields.Float("matchWidthOrHeight", canvas->matchWidthOrHeight()));
    canvas->SetReferenceResolution(fields.Vec2("referenceResolution", canvas->referenceResolution()));
}

constexpr std::array<std::pair<std::string_view, MovementType>, 3> k_MovementTypes = {{
    {"Unrestricted"sv, MovementType::Unrestricted},
    {"Elastic"sv, MovementType::Elastic},
    {"Clamped"sv, MovementType::Clamped},
}};

// Links the scroll view to other objects of the same asset, named by paths relative to this one,
// and then reads how it moves.
void ReadScrollRect(GameObject& object, AssetReader& fields)
{
    Widget(object);
    auto* scroll = object.AddComponent<ScrollRect>();
    // The content is mandatory, so its absence is logged; the viewport further down is optional
    // and is passed over in silence. In either case a path that leads to no object leaves the link
    // unset, and the remaining fields are still read.
    if (fields.Require("content"))
    {
        if (GameObject* content = fields.ObjectAt("content"))
        {
            // Require is used because the target may not have had a rectangle of its own described
            // yet.
            scroll->SetContent(&RectTransform::Require(*content));
        }
    }
    if (fields.Has("viewport"))
    {
        if (GameObject* viewport = fields.ObjectAt("viewport"))
        {
            scroll->SetViewport(&RectTransform::Require(*viewport));
        }
    }
    scroll->SetHorizontal(fields.Bool("horizontal", scroll->horizontal()));
    scroll->SetVertical(fields.Bool("vertical", scroll->vertical()));
    scroll->SetMovementType(
        fields.Enum<MovementType>("movementType", scroll->movementType(), k_MovementTypes));
    scroll->SetElasticity(fields.Float("elasticity", scroll->elasticity()));
    scroll->SetInertia(fields.Bool("inertia", scroll->inertia()));
    scroll->SetDecelerationRate(fields.Float("decelerationRate", scroll->decelerationRate()));
}

// Only the spacing and the snap time come from content, each falling back to the list's own value.
void ReadSnapScrollList(GameObject& object, AssetReader& fields)
{
    Widget(object);
    auto* list = object.AddComponent<SnapScrollList>();
    list->SetSpacing(fields.Float("spacing", list->spacing()));
    list->SetSnapDuration(fields.Float("snapDuration", list->snapDuration()));
}

// Reads no fields: it records where the layout came from, for messages. File "menu.json" and asset
// "Main" give "menu.json: asset 'Main'". Unlike the other readers it does not make the object a
// widget.
void ReadScreenLayout(GameObject& object, AssetReader& fields)
{
    auto* layout = object.AddComponent<ScreenLayout>();
    layout->source = fields.source().file + ": asset '" + fields.source().asset + "'";
}
} // namespace

// Fills a text that its caller has already added to a widget. Fields that are absent keep the
// text's present values, except "raycastTarget", which falls back to false.
void UiComponentFactories::ReadText(Text& text, const AssetReader& fields)
{
    // This also sets the raycast target, falling back to the text's present value. The last
    // statement of this method sets it again with false as the fallback, so it has to stay after
    // this call.
    ReadGraphic(text, fields);
    text.SetText(fields.String("text", text.text()));
    text.SetFontSize(fields.Int("fontSize", text.fontSize()));
    text.SetAlignment(fields.Enum<TextAnchor>("alignment", text.alignment(), k_Alignments));
    text.SetWrap(fields.Bool("wrap", text.wrap()));
    text.SetLineSpacing(fields.Float("lineSpacing", text.lineSpacing()));
    if (fields.Has("bestFit"))
    {
        const std::vector<int> range = fields.Ints("bestFit");
        // The length is tested first, so the indexes after it are valid. [12, 40] and [20, 20] are
        // accepted; [40, 12], [0, 20] and [12] are logged, and best fit is left as it was.
        if (range.size() != 2 || range[0] <= 0 || range[0] > range[1])
        {
            fields.Error("bestFit", "expected [smallest, largest] font sizes");
        }
        else
        {
            text.SetBestFit(true, range[0], range[1]);
        }
    }
    // A label never catches the pointer unless asked: the button under it takes the press.
    text.SetRaycastTarget(fields.Bool("raycastTarget", false));
}

// Takes a button already added to the object and gives the object a second component, the
// OperationBinding, that holds the name of the operation.
void UiComponentFactories::ReadButton(GameObject& object, Button& button, AssetReader& fields)
{
    Widget(object);
    button.SetInteractable(fields.Bool("interactable", true));
    // Without "operation" the omission is logged and no binding is added; the button itself
    // remains.
    if (fields.Require("operation"))
    {
        auto* binding = object.AddComponent<OperationBinding>();
        binding->operation = fields.String("operation", "");
        // Goes down to the field, so that a message about the operation can point at the very
        // place in the content where it was written.
        binding->source = fields.source().file + ": asset '" + fields.source().asset + "', field '" +
                          fields.FieldPath("operation") + "'";
    }
}

void UiComponentFactories::Register()
{
    AssetFactories::RegisterComponent("RectTransform", ReadRect);
    AssetFactories::RegisterComponent("Image", ReadImage);
    AssetFactories::RegisterComponent("Text",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          Widget(object);
                                          ReadText(*object.AddComponent<Text>(), fields);
                                      });
    AssetFactories::RegisterComponent("Button",
                                      [](GameObject& object, AssetReader& fields)
                                      {
                                          // ReadButton calls Widget too, but its arguments are
                                          // evaluated first: without this line the Button would be
                                          // added before the object had its layer and rectangle.
                                          Widget(object);
                                          ReadButton(object, *object.AddComponent<Button>(), fields);
                                      });
    AssetFactories::RegisterComponent("ScrollRect", ReadScrollRect);
    // A mask has no fields, so the reader is left unnamed; the widget's own rectangle is what it
    // clips to.
    AssetFactories::RegisterComponent("RectMask", [](GameObject& object, AssetReader&)
                                      { Widget(object).gameObject().AddComponent<RectMask>(); });
    AssetFactories::RegisterComponent("Canvas", ReadCanvas);
    AssetFactories::RegisterComponent("ScreenLayout", ReadScreenLayout);
    AssetFactories::RegisterComponent("SnapScrollList", ReadSnapScrollList);
}

} // namespace engine
