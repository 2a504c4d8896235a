#pragma once
// Memory for objects that come and go every few frames (routine frames, tweens): blocks given back are kept
// by size class and handed out again, so once a block of a size has been made the heap is not asked again.
// Sizes past the largest class come from the heap and go back to it. For the main thread, like the frame.
#include <cstddef>

namespace engine
{

class BlockPool
{
public:
    static constexpr std::size_t k_Granule = 64;
    static constexpr std::size_t k_Classes = 64;

    static void* Take(std::size_t size);
    // `size` is the size it was taken with.
    static void Give(void* memory, std::size_t size) noexcept;
    // Makes `count` free blocks for objects of `size` now, for a kind whose peak in play is known.
    static void Stock(std::size_t size, int count);
};

} // namespace engine
