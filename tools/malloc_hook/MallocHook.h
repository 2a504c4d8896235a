#pragma once
// For the programs that count heap allocations (the allocation tests and benches): linking this takes the
// place of malloc, calloc, realloc, memalign, aligned_alloc and posix_memalign, so every allocation of the
// process (the game's, the standard library's, SDL's, FreeType's, Bullet's) is told to a listener before it
// is handed on to the C library's own.
namespace malloc_hook
{

// Called on the allocating thread, before the block is taken; it must not allocate itself.
using Listener = void (*)();

// Null stops the telling.
void SetListener(Listener listener);

} // namespace malloc_hook
