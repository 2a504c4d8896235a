#include "support/counting/AllocationCounter.h"

#include <cerrno>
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

// Every allocation reaches the C library through these, which hand on to glibc's own entry points.
extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* memory, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* memory);

    void* malloc(size_t size)
    {
        Count();
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        Count();
        return __libc_calloc(count, size);
    }

    void* realloc(void* memory, size_t size)
    {
        Count();
        return __libc_realloc(memory, size);
    }

    void* memalign(size_t alignment, size_t size)
    {
        Count();
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        return memalign(alignment, size);
    }

    int posix_memalign(void** memory, size_t alignment, size_t size)
    {
        *memory = memalign(alignment, size);
        return *memory != nullptr ? 0 : ENOMEM;
    }

    void free(void* memory)
    {
        __libc_free(memory);
    }
}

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
