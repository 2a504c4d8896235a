#pragma once
// Copies of templates and the destruction of objects.
// Instantiate deep-copies an object tree; handles inside the tree are redirected to the copies and
// handles to outside objects keep their target. Destroy takes effect at the end of the frame.
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{

class Instantiator
{
public:
    static GameObject* Copy(const GameObject& original, Transform* parent, bool worldPositionStays);
    static GameObject* Copy(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent);

    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    // Engine loop: destroys what was marked this frame and what has waited out its delay.
    static void ProcessDestroys();
    static void Clear();

private:
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, class RefRemapper& remapper);
    // The copy, placed under the parent (or at the root of the scene for new objects), not yet woken.
    static GameObject* CopyUnder(const GameObject& original, Transform* parent);
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
};

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false)
{
    return Instantiator::Copy(original, parent, worldPositionStays);
}

inline GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr)
{
    return Instantiator::Copy(original, position, rotation, parent);
}

// Copies the component's object and answers the matching component of the copy.
template <class T> T* Instantiate(const T& original, Transform* parent = nullptr)
{
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject& source = original.gameObject();
    GameObject* copy = Instantiator::Copy(source, parent, false);
    if (copy == nullptr)
    {
        return nullptr;
    }
    // The same position in the component list holds the copied component.
    const auto& originals = source.components();
    const auto& copies = copy->components();
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
    {
        if (originals[i].get() == &original)
        {
            return static_cast<T*>(copies[i].get());
        }
    }
    return copy->GetComponent<T>();
}

inline void Destroy(Object* object, float delay = 0.0f)
{
    Instantiator::Destroy(object, delay);
}
inline void DestroyImmediate(Object* object)
{
    Instantiator::DestroyImmediate(object);
}

} // namespace engine
