#pragma once
// A recurring glint across an image: two glints, a wait of waitTime, and again, for as long as the image
// shows. A glint runs its location from maxPosition down to minPosition, easing by smoothstep over about
// 1 / speed seconds. The location is the shine's "_ShineLocation": the glint (a bright stripe under the
// image, which clips it with a RectMask) crosses the image from its left edge (location 1) to its right
// edge (location 0).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

class ShineUI : public engine::Component
{
public:
    // Scene values.
    engine::Ref<engine::RectTransform> glint;
    float minPosition = 0.0f;
    float maxPosition = 1.0f;
    float speed = 1.0f;
    float waitTime = 1.0f;

    float shineLocation() const { return m_ShineLocation; }

protected:
    void OnEnable() override;

private:
    engine::Routine Shine();
    engine::Routine Glint();
    void SetShineLocation(float location);

    float m_ShineLocation = 1.0f;
};
