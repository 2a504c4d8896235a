// Blocks stocked ahead are handed out without the heap; once they are all out, the next one comes from it.
#include "engine/core/BlockPool.h"
#include "support/counting/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// A size class no other code of this binary uses, so the stock is this test's alone.
constexpr std::size_t k_Size = 40 * engine::BlockPool::k_Granule - 8;

TEST(BlockPoolTest, StockedBlocksComeWithoutTheHeapUntilTheStockRunsOut)
{
    engine::BlockPool::Stock(k_Size, 3);
    std::array<void*, 4> blocks{};
    int fromStock = -1;
    int afterStock = -1;
    {
        const testing_support::AllocationCounter counter;
        for (size_t i = 0; i < 3; ++i)
        {
            blocks[i] = engine::BlockPool::Take(k_Size);
        }
        fromStock = counter.count();
    }
    {
        const testing_support::AllocationCounter counter;
        blocks[3] = engine::BlockPool::Take(k_Size);
        afterStock = counter.count();
    }
    EXPECT_EQ(fromStock, 0);
    EXPECT_EQ(afterStock, 1);
    for (void* block : blocks)
    {
        ASSERT_NE(block, nullptr);
        engine::BlockPool::Give(block, k_Size);
    }
}
} // namespace
