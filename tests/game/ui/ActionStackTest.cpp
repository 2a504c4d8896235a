/*
 * Checks a stack of callbacks by letting each lambda append to a string, so the order and number
 * of runs can be read back. Running and removing are separate steps: a run leaves its entry on top
 * until it is removed, or until the combined call does both. Calls on an empty stack must pass
 * without effect.
 */
#include "game/ui/ActionStack.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(ActionStackTest, TheNewestEntryRunsAndStaysUntilItIsRemoved)
{
    ActionStack stack;
    std::string ran;
    stack.AddAction([&] { ran += "a"; });
    stack.AddAction([&] { ran += "b"; });
    stack.RunLastAction();
    stack.RunLastAction();
    EXPECT_EQ(ran, "bb");
    stack.RemoveLastAction();
    stack.RunLastAction();
    EXPECT_EQ(ran, "bba");
    EXPECT_EQ(stack.actions.size(), 1u);
}

TEST(ActionStackTest, RunAndRemoveRunsTheTopOnceThenReachesTheOneBelow)
{
    ActionStack stack;
    std::string ran;
    stack.AddAction([&] { ran += "a"; });
    stack.AddAction([&] { ran += "b"; });
    stack.RunAndRemoveLastAction();
    stack.RunAndRemoveLastAction();
    EXPECT_EQ(ran, "ba");
    EXPECT_TRUE(stack.actions.empty());
}

TEST(ActionStackTest, AnEmptyStackDoesNothing)
{
    ActionStack stack;
    stack.RunLastAction();
    stack.RemoveLastAction();
    stack.RunAndRemoveLastAction();
    stack.AddAction({});
    stack.RunLastAction(); // an empty entry runs nothing
    EXPECT_EQ(stack.actions.size(), 1u);
}

TEST(ActionStackTest, AnActionThatSwapsItselfOutLeavesTheNewEntryOnTop)
{
    ActionStack stack;
    std::string ran;
    // The action removes its own entry while still running and then uses its captures again, so
    // the callable being run has to outlive that removal.
    stack.AddAction(
        [&]
        {
            ran += "pause";
            stack.RemoveLastAction();
            stack.AddAction([&] { ran += "resume"; });
        });
    stack.RunLastAction();
    stack.RunLastAction();
    EXPECT_EQ(ran, "pauseresume");
    EXPECT_EQ(stack.actions.size(), 1u);
}

} // namespace
