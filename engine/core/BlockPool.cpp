/*
 * Keeps a linked list of free blocks for each size class, with the links stored in the blocks
 * themselves. Take pops a block, Give pushes it back and Stock fills a list ahead of time. Give
 * picks the list from the size it is told, so that size must fall in the class the block was taken
 * from.
 */
#include "engine/core/BlockPool.h"

#include <new>

namespace engine
{
namespace
{
// A free block holds the link to the next free block of its class.
struct FreeBlock
{
    FreeBlock* next;
};

FreeBlock** Heads()
{
    static FreeBlock* heads[BlockPool::k_Classes] = {};
    return heads;
}

std::size_t ClassOf(std::size_t size)
{
    // Sizes 1 to 64 give class 0, 65 gives 1, and 4097 gives 64, past the last class. Zero is
    // handled apart because size - 1 would wrap.
    return size == 0 ? 0 : (size - 1) / BlockPool::k_Granule;
}
} // namespace

void* BlockPool::Take(std::size_t size)
{
    const std::size_t index = ClassOf(size);
    if (index >= k_Classes)
    {
        return ::operator new(size);
    }
    if (FreeBlock* block = Heads()[index])
    {
        Heads()[index] = block->next;
        return block;
    }
    // The full class size is allocated, 128 bytes for a request of 100, so the block can later
    // serve any size of its class.
    return ::operator new((index + 1) * k_Granule);
}

void BlockPool::Give(void* memory, std::size_t size) noexcept
{
    if (memory == nullptr)
    {
        return;
    }
    const std::size_t index = ClassOf(size);
    if (index >= k_Classes)
    {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = Heads()[index];
    Heads()[index] = block;
}

void BlockPool::Stock(std::size_t size, int count)
{
    const std::size_t index = ClassOf(size);
    for (int i = 0; i < count && index < k_Classes; ++i)
    {
        Give(::operator new((index + 1) * k_Granule), size);
    }
}

} // namespace engine
