#include "support/counting/AllocationCounter.h"

#include "MallocHook.h"

#include <cstdlib>
#include <new>

namespace
{
// Only the thread that started the counter counts: a library's worker threads work beside it.
thread_local bool t_Counting = false;
int g_Allocations = 0;

void Count()
{
    if (t_Counting)
    {
        ++g_Allocations;
    }
}
} // namespace

// The compiler pairs its own idea of operator new with free and warns; these are matching pairs.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size == 0 ? 1 : size))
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
    malloc_hook::SetListener(Count);
    g_Allocations = 0;
    t_Counting = true;
}

AllocationCounter::~AllocationCounter()
{
    t_Counting = false;
}

int AllocationCounter::count() const
{
    return g_Allocations;
}

} // namespace testing_support
