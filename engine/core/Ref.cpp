/*
 * Keeps the remappers in a stack through m_Previous, so the newest records handle copies and its
 * destructor brings back the one before.
 */
#include "engine/core/Ref.h"

namespace engine
{
namespace
{
RefRemapper*& ActiveRemapper()
{
    static RefRemapper* active = nullptr;
    return active;
}
} // namespace

RefRemapper::RefRemapper() : m_Previous(ActiveRemapper())
{
    ActiveRemapper() = this;
}

RefRemapper::~RefRemapper()
{
    ActiveRemapper() = m_Previous;
}

RefRemapper* RefRemapper::Active()
{
    return ActiveRemapper();
}

void RefRemapper::Map(const Object* original, Object* copy)
{
    m_Map[original] = copy;
}

void RefRemapper::Apply()
{
    for (RefBase* ref : m_Refs)
    {
        auto found = m_Map.find(ref->m_Object);
        if (found != m_Map.end())
        {
            // Pointer and id change together, because RawGet checks the id before it answers the
            // pointer.
            ref->m_Object = found->second;
            ref->m_Id = found->second->Id();
        }
    }
    m_Refs.clear();
}

} // namespace engine
