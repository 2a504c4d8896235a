/*
 * Tweens only a graphic's alpha, reading the current colour at each step so that changes to red,
 * green and blue made during the fade survive.
 */
#include "game/ui/GraphicFade.h"

#include "engine/tween/Tweens.h"

engine::Tween GraphicFade::To(engine::Graphic& graphic, float alpha, float duration)
{
    // The lambdas hold this raw pointer, so SetTarget must stay: it ends the tween with the
    // graphic.
    engine::Graphic* target = &graphic;
    return engine::Tweens::To<float>([target] { return target->color().a; },
                                     [target](float value) { SetAlpha(*target, value); }, alpha, duration)
        .SetRealTime()
        .SetTarget(graphic);
}

void GraphicFade::SetAlpha(engine::Graphic& graphic, float alpha)
{
    glm::vec4 color = graphic.color();
    color.a = alpha;
    graphic.SetColor(color);
}
