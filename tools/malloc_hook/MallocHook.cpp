/*
 * Defines the C allocation functions under their own names, so calls from the whole process arrive
 * here. Each request first reaches the listener, held in one atomic pointer that any thread may
 * read, and then glibc's __libc_ functions; freeing is passed on untold.
 */
#include "MallocHook.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace
{
std::atomic<malloc_hook::Listener> s_Listener{nullptr};

void Tell()
{
    // Loaded once into a local, so a SetListener(nullptr) on another thread can't turn it null
    // between the test and the call.
    if (const malloc_hook::Listener listener = s_Listener.load(std::memory_order_relaxed))
    {
        listener();
    }
}
} // namespace

namespace malloc_hook
{

void SetListener(Listener listener)
{
    s_Listener.store(listener, std::memory_order_relaxed);
}

} // namespace malloc_hook

extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* memory, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* memory);

    void* malloc(size_t size)
    {
        Tell();
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        Tell();
        return __libc_calloc(count, size);
    }

    void* realloc(void* memory, size_t size)
    {
        Tell();
        return __libc_realloc(memory, size);
    }

    void* memalign(size_t alignment, size_t size)
    {
        Tell();
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        // Goes through memalign, which does the telling; another Tell here would count the block
        // twice.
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
