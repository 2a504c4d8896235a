/*
 * On waking, adds a RectTransform to the object if it has none.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void RectMask::Awake()
{
    RectTransform::Require(gameObject());
}

} // namespace engine
