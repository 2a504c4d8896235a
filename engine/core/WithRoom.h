#pragma once
// An empty list that already has its room, for lists that must not grow while the game runs.
#include <cstddef>
#include <vector>

namespace engine
{

template <class T> std::vector<T> WithRoom(std::size_t count)
{
    std::vector<T> list;
    list.reserve(count);
    return list;
}

} // namespace engine
