/*
 * Keeps the list of canvases and walks their object trees for layout, drawing and hit tests. Walk
 * takes the active root canvases in ascending sort order and goes through each tree parent first,
 * handing every enabled graphic it reaches to a visitor. Drawing and raycasting share this one
 * order, so the graphic drawn last is also the one hit first. AfterLateUpdate refills the shared
 * draw list, or only updates the layout while drawing is off. Texts are prepared apart from the
 * walk, when drawing is switched on or a canvas registers during it.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/BorrowedList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/input/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine
{
namespace
{
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.z, b.x + b.z);
    const float bottom = std::min(a.y + a.w, b.y + b.w);
    // Rectangles that do not meet give a size of 0, not a negative one: x 0 to 100 against x 150
    // to 200 gives left 150 and width 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool ClipContains(const glm::vec4& clip, const glm::vec2& topLeftPoint)
{
    return topLeftPoint.x >= clip.x && topLeftPoint.y >= clip.y && topLeftPoint.x <= clip.x + clip.z &&
           topLeftPoint.y <= clip.y + clip.w;
}

void WalkObject(const GameObject& object, const UiRect& parentRect, UiDrawContext context, bool isRoot,
                const std::function<void(Graphic&, const UiDrawContext&)>& visit)
{
    // Leaving here skips the whole subtree, as does a disabled canvas below.
    if (!object.activeSelf())
    {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->enabled())
    {
        return;
    }
    UiRect own;
    if (auto* rect = object.GetComponent<RectTransform>())
    {
        if (!isRoot)
        {
            rect->SyncToTransform(parentRect);
        }
        own = rect->RectInside(parentRect);
        if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->enabled())
        {
            // The context is this call's own copy, so the mask narrows the clip for this object's
            // graphics and its descendants, but not for its siblings.
            context.clip = Intersect(context.clip, rect->screenRect());
        }
    }
    context.rect = own;
    for (const auto& component : object.components())
    {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic != nullptr && graphic->enabled())
        {
            visit(*graphic, context);
        }
    }
    for (const auto& child : object.children())
    {
        WalkObject(*child, own, context, false, visit);
    }
}
// The texts of an object and of all its children, active or not, laid out as WalkObject lays them out.
void PrepareObject(const GameObject& object, const UiRect& parentRect, float scale)
{
    UiRect own;
    if (const auto* rect = object.GetComponent<RectTransform>())
    {
        own = rect->RectInside(parentRect);
    }
    if (Text* text = object.GetComponent<Text>())
    {
        text->Prepare(own, scale);
    }
    for (const auto& child : object.children())
    {
        PrepareObject(*child, own, scale);
    }
}
} // namespace

UiSystem& UiSystem::Get()
{
    // Never destroyed: canvases torn down while the program exits still unregister here.
    static UiSystem& system = []() -> UiSystem&
    {
        auto* created = new UiSystem();
        // Part of the static's initialiser, so the system is added to the engine once, at the
        // first Get.
        Engine::AddSubsystem(*created);
        return *created;
    }();
    return system;
}

glm::vec2 UiSystem::screenSize()
{
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UiSystem::RegisterCanvas(Canvas& canvas)
{
    // Registering a canvas twice leaves one entry, now at the end of the list.
    UnregisterCanvas(canvas);
    m_Canvases.emplace_back(&canvas);
    if (m_Drawing)
    {
        PrepareTexts(canvas);
    }
}

void UiSystem::SetDrawing(bool drawing)
{
    // Only the change from off to on prepares the texts; repeating the same value does no work.
    if (drawing && !m_Drawing)
    {
        for (const Ref<Canvas>& entry : m_Canvases)
        {
            if (entry)
            {
                PrepareTexts(*entry);
            }
        }
    }
    m_Drawing = drawing;
}

void UiSystem::PrepareTexts(const Canvas& canvas)
{
    // A nested canvas needs no pass of its own here, because its texts are reached through the
    // tree of its root.
    if (canvas.isRootCanvas())
    {
        PrepareObject(canvas.gameObject(), UiRect{}, canvas.scaleFactor());
    }
}

void UiSystem::UnregisterCanvas(Canvas& canvas)
{
    std::erase_if(m_Canvases,
                  [&canvas](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

void UiSystem::SortRootCanvases(std::vector<Canvas*>& canvases)
{
    // Dead entries go first, since the loop below uses each entry without a check.
    std::erase_if(m_Canvases, [](const Ref<Canvas>& entry) { return !entry; });
    canvases.clear();
    for (const Ref<Canvas>& entry : m_Canvases)
    {
        if (entry->isActiveAndEnabled() && entry->isRootCanvas())
        {
            canvases.push_back(entry.Get());
        }
    }
    InsertionSort(canvases.begin(), canvases.end(),
                  [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
}

void UiSystem::Walk(const Visitor& visit)
{
    BorrowedList<Canvas*> canvases(m_SpareRootCanvases);
    SortRootCanvases(*canvases);
    UiDrawContext context;
    context.screenHeight = screenSize().y;
    for (Canvas* canvas : *canvases)
    {
        canvas->ApplyScreen();
        context.canvasScale = canvas->scaleFactor();
        // The context is passed by value, so clips set inside one canvas do not carry over to the
        // next.
        WalkObject(canvas->gameObject(), UiRect{}, context, true, visit);
    }
}

void UiSystem::UpdateLayout()
{
    // The visitor is empty because the walk itself does the work: it applies the screen to the
    // canvases and syncs the rectangles.
    Walk([](Graphic&, const UiDrawContext&) {});
}

void UiSystem::BuildDrawList(UiDrawList& list)
{
    Walk([&list](Graphic& graphic, const UiDrawContext& context) { graphic.Draw(list, context); });
}

Graphic* UiSystem::Raycast(const glm::vec2& screenPoint)
{
    Graphic* top = nullptr;
    // The clip counts y from the top and screenPoint from the bottom: at height 1080, y 1000
    // becomes 80. The graphic's own test gets the point unflipped.
    const glm::vec2 topLeftPoint(screenPoint.x, screenSize().y - screenPoint.y);
    Walk(
        [&](Graphic& graphic, const UiDrawContext& context)
        {
            if (graphic.raycastTarget() && ClipContains(context.clip, topLeftPoint) &&
                graphic.Raycast(screenPoint, context))
            {
                // Later graphics lie over earlier ones, so each hit replaces the last; with no hit
                // the answer is null.
                top = &graphic;
            }
        });
    return top;
}

void UiSystem::AfterLateUpdate()
{
    // The list holds this frame's interface only; the renderer draws it at the Render moment.
    UiDrawList& list = UiDrawList::Get();
    // Cleared even when drawing is off, or the last drawn interface would stay in the list.
    list.Clear();
    if (m_Drawing)
    {
        BuildDrawList(list);
    }
    else
    {
        UpdateLayout();
    }
}

void UiSystem::OnEngineReset()
{
    m_Canvases.clear();
    UiDrawList::Get().Clear();
    FontLibrary::Clear();
}

} // namespace engine
