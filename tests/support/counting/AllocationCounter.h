#pragma once
// Counts heap allocations made while a counter is alive, at malloc: the game's own (operator new), the
// standard library's, Bullet's, SDL's and FreeType's alike, on the counting thread. It takes the place of
// malloc and the global operator new, so only the test binaries that count link it (see
// tests/CMakeLists.txt).
namespace testing_support
{

class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int count() const;
};

} // namespace testing_support
