#include "support/counting/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

namespace
{
bool g_Counting = false;
int g_Allocations = 0;

void* CountedMalloc(std::size_t size)
{
    if (g_Counting)
    {
        ++g_Allocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* BulletAlloc(size_t size)
{
    return CountedMalloc(size);
}
void BulletFree(void* memory)
{
    std::free(memory);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* memory = CountedMalloc(size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace testing_support
{

AllocationCounter::AllocationCounter()
{
    btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    g_Allocations = 0;
    g_Counting = true;
}

AllocationCounter::~AllocationCounter()
{
    g_Counting = false;
    btAlignedAllocSetCustom(nullptr, nullptr);
}

int AllocationCounter::count() const
{
    return g_Allocations;
}

} // namespace testing_support
