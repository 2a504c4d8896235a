#pragma once
// Counts heap allocations made while a counter is alive: operator new and Bullet's own allocator. It replaces
// the global operator new, so only the test binaries that count link it (see tests/CMakeLists.txt).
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
