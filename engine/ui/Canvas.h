#pragma once
// The root of a screen-space user interface. Its rectangle covers the window; one canvas unit is
// scaleFactor() window pixels, chosen from the reference resolution by matching the window's width,
// height or a blend of both, never so large that the reference rectangle overflows the window. Canvases draw
// in ascending sort order, later ones on top.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine
{

class RectTransform;

class Canvas final : public Component
{
public:
    static constexpr glm::vec2 k_DefaultReferenceResolution{1080.0f, 1920.0f};

    const glm::vec2& referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution);
    // 0 matches the width, 1 the height; values between blend the two on a logarithmic scale.
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    int sortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }

    // Window pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 size() const;
    // A canvas with no canvas above it; only root canvases drive their own rectangle and draw.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Places the canvas over the window for the current window size (the UI module calls it every frame).
    void ApplyScreen();
    // Lays out every canvas now, so positions read this frame are up to date.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 m_ReferenceResolution = k_DefaultReferenceResolution;
    float m_MatchWidthOrHeight = 0.5f;
    int m_SortOrder = 0;
};

} // namespace engine
