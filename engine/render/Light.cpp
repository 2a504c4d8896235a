/*
 * Reads a light's direction from its transform on each call, caching nothing.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine
{

glm::vec3 Light::direction() const
{
    return transform().forward();
}

} // namespace engine
