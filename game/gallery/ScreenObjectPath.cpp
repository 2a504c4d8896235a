/*
 * Climbs from the object through its parents, putting each name in front; the root is left out, so
 * its own path is empty.
 */
#include "game/gallery/ScreenObjectPath.h"

std::string ScreenObjectPath::Of(const engine::GameObject& object, const engine::GameObject& root)
{
    std::string path;
    for (const engine::Transform* at = &object.transform(); at != nullptr && &at->gameObject() != &root;
         at = at->parent())
    {
        path = at->gameObject().name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}
