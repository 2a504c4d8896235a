#pragma once
// Base of everything the UI draws on its object's RectTransform: a colour, a tint that buttons set
// (drawn colour = colour × tint, so a tint never overwrites the colour the game chose) and whether
// the graphic catches the pointer.
#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/glm.hpp>

namespace engine
{

class Graphic : public Component
{
public:
    const glm::vec4& color() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    const glm::vec4& tint() const { return m_Tint; }
    void SetTint(const glm::vec4& tint) { m_Tint = tint; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    RectTransform* rectTransform() const;

    // UI module: adds this graphic's commands to the list.
    virtual void Draw(UiDrawList& list, const UiDrawContext& context) = 0;
    // UI module: whether a window point (origin bottom-left) falls inside the graphic's rectangle.
    virtual bool Raycast(const glm::vec2& screenPoint, const UiDrawContext& context) const;

protected:
    void Awake() override;
    // A command covering `area` (this element's local units) with the element's position, scale and
    // z-rotation applied; nothing when the area is empty. The command comes with the drawn colour and clip.
    bool MakeQuad(const UiRect& area, const UiDrawContext& context, UiDrawCommand& command) const;
    glm::vec4 drawnColor() const { return m_Color * m_Tint; }

private:
    glm::vec4 m_Color{1.0f};
    glm::vec4 m_Tint{1.0f};
    bool m_RaycastTarget = true;
};

} // namespace engine
