#pragma once
// Counts heap allocations made while a counter is alive: operator new and Bullet's own allocator.
namespace physics_tests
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

} // namespace physics_tests
