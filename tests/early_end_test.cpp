// Tests that end their process half-way, run by early_end_check.cmake, which
// expects tests/gtest_main.cpp to fail each of them, and a death test's own
// exit to pass. Not among the unit tests: each would fail them.

#include <gtest/gtest.h>

#include <cstdlib>

TEST(EarlyEnd, ExitWithStatusZeroHalfWay)
{
    EXPECT_EQ(1 + 1, 2);
    std::exit(0);
}

TEST(EarlyEnd, QuickExitHalfWay) { std::quick_exit(0); }

TEST(EarlyEnd, ADeathTestEndsOnlyItsChild) { EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), ""); }
