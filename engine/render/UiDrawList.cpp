/*
 * Holds the one draw list that the process shares.
 */
#include "engine/render/UiDrawList.h"

namespace engine
{

UiDrawList& UiDrawList::Get()
{
    static UiDrawList list;
    return list;
}

} // namespace engine
