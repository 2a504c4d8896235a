#pragma once
// The UI module's part in the frame: after LateUpdate it lays out every active root canvas and fills
// the UI draw list, canvases in ascending sort order and their graphics in hierarchy order (parents
// under children, earlier siblings under later ones). Raycasts walk the same order, so the top-most
// graphic under a point is the last one drawn there.
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine
{

class Canvas;
class Graphic;
class UiDrawList;

// What a graphic needs to know to draw itself or to answer a raycast.
struct UiDrawContext
{
    UiRect rect;                            // the element's rectangle in its local units
    glm::vec4 clip{0.0f, 0.0f, 1e9f, 1e9f}; // window pixels from the top-left: x, y, width, height
    float screenHeight = 0.0f;
    float canvasScale = 1.0f; // window pixels per canvas unit
};

class UiSystem final : public Subsystem
{
public:
    // The module, registered with the engine on first use.
    static UiSystem& Get();
    // The window size in pixels.
    static glm::vec2 screenSize();

    // A root canvas registered while drawing (or when drawing starts) has its texts prepared
    // (Text::Prepare), those of inactive objects and templates included: the first showing of a text or a
    // number costs the screen's load, not a frame of it.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    void UpdateLayout();
    void BuildDrawList(UiDrawList& list);
    // The top-most enabled raycast target under a window point (origin bottom-left), or null.
    Graphic* Raycast(const glm::vec2& screenPoint);

    // Without drawing (headless, or frames played only to reach a moment) the interface is still laid out
    // every frame but no draw list is built, so no text is rasterised.
    void SetDrawing(bool drawing);
    bool drawing() const { return m_Drawing; }
    void AfterLateUpdate() override;
    // Lays out after everything else of the moment has moved.
    int Priority() const override { return 100; }
    void OnEngineReset() override;

private:
    using Visitor = std::function<void(Graphic&, const UiDrawContext&)>;
    void Walk(const Visitor& visit);
    void SortRootCanvases(std::vector<Canvas*>& canvases);
    static void PrepareTexts(const Canvas& canvas);

    std::vector<Ref<Canvas>> m_Canvases;
    std::vector<Canvas*> m_SpareRootCanvases;
    bool m_Drawing = true;
};

} // namespace engine
