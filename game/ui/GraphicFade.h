#pragma once
// A real-time tween of a graphic's opacity, its colour kept; the tween dies with the graphic.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

class GraphicFade
{
public:
    static engine::Tween To(engine::Graphic& graphic, float alpha, float duration);
    static void SetAlpha(engine::Graphic& graphic, float alpha);
};
