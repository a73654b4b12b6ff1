// The tests' main: GoogleTest's own, except that a test which ends the
// process before GoogleTest has finished fails, whatever the status. ctest
// runs each discovered test as a process of its own and trusts its status,
// so a std::exit(0) half-way through a test (the program's "Exit" fed by
// mistake, say) would otherwise pass it, and every test after it unrun.
//
// std::exit and std::quick_exit run the handlers installed here; _Exit and a
// signal do not, but a signal fails the test anyway, and nothing the program
// calls uses _Exit. Death tests end their own child process on purpose:
// there the handlers stand aside.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

pid_t testProcess = 0;
bool finished = false;
std::string runningTest = "before the first test";

class RunningTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override { runningTest = std::string(test.test_suite_name()) + "." + test.name(); }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        runningTest = std::string("after ") + test.test_suite_name() + "." + test.name();
    }
};

void refuseAnEarlyEnd()
{
    if (finished || getpid() != testProcess || ::testing::internal::InDeathTestChild()) {
        return;
    }
    std::fprintf(stderr,
                 "\n[  FAILED  ] %s: the process ended before GoogleTest finished (std::exit or quick_exit); "
                 "a test must not end its process\n",
                 runningTest.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testProcess = getpid();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTest); // GoogleTest owns it
    if (std::atexit(refuseAnEarlyEnd) != 0 || std::at_quick_exit(refuseAnEarlyEnd) != 0) {
        std::fputs("cannot watch for a test that ends the process early\n", stderr);
        return 1;
    }
    const int status = RUN_ALL_TESTS();
    finished = true;
    return status;
}
