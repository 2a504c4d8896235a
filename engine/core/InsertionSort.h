#pragma once
// A stable sort that works in place and takes nothing from the heap, for the short lists a frame sorts
// (cameras, canvases): std::stable_sort asks for a temporary buffer every call.
#include <iterator>
#include <utility>

namespace engine
{

template <class Iterator, class Less> void InsertionSort(Iterator first, Iterator last, Less less)
{
    for (Iterator next = first; next != last; ++next)
    {
        auto value = std::move(*next);
        Iterator hole = next;
        while (hole != first && less(value, *std::prev(hole)))
        {
            *hole = std::move(*std::prev(hole));
            --hole;
        }
        *hole = std::move(value);
    }
}

} // namespace engine
