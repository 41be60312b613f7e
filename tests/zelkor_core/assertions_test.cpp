// Reporters and the assert/trap checks: exact texts, source path and line, process end.
#include "zelkor_core/assertions.h"

#include "print_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

void failingAssert()
{
    setDebugPrintWriter(&printToStderr);
    const bool isStopped = false;
    ZELKOR_ASSERT(isStopped == true);
}
const int assertLine = __LINE__ - 2;

void failingTrap()
{
    setDebugPrintWriter(&printToStderr);
    const int isRunning = 1;
    ZELKOR_TRAP(isRunning != 0);
}
const int trapLine = __LINE__ - 2;

TEST(Assertions, ReportErrorPrintsAndReturns)
{
    PrintCapture capture;
    reportError("Tried to delete non-absolute path a/b", 17, "src/os/file_system.cpp");
    EXPECT_EQ(PrintCapture::texts(),
              std::vector<std::string>{"Error Tried to delete non-absolute path a/b at line 17 "
                                       "in file src/os/file_system.cpp\n"});
}

TEST(Assertions, HoldingChecksDoNothing)
{
    PrintCapture capture;
    ZELKOR_ASSERT(1 + 1 == 2);
    ZELKOR_TRAP(1 + 1 == 3);
    EXPECT_TRUE(PrintCapture::texts().empty());
}

TEST(Assertions, SourcePathIsRelativeToTheSourceRoot)
{
    EXPECT_STREQ(ZelkorDetail::sourcePath(__FILE__), "tests/zelkor_core/assertions_test.cpp");
    EXPECT_STREQ(ZelkorDetail::sourcePath("../../src/x.cpp"), "src/x.cpp");
    EXPECT_STREQ(ZelkorDetail::sourcePath("plain.cpp"), "plain.cpp");
}

TEST(AssertionsDeathTest, FailedAssertPrintsAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string expected = "Error Assert: 'isStopped == true' is FALSE at line " +
                                 std::to_string(assertLine) +
                                 " in file tests/zelkor_core/assertions_test.cpp\n";
    EXPECT_EXIT(failingAssert(), ::testing::KilledBySignal(SIGABRT), expected);
}

TEST(AssertionsDeathTest, TrueTrapPrintsAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string expected = "Error Trap: 'isRunning != 0' is TRUE at line " +
                                 std::to_string(trapLine) +
                                 " in file tests/zelkor_core/assertions_test.cpp\n";
    EXPECT_EXIT(failingTrap(), ::testing::KilledBySignal(SIGABRT), expected);
}

} // namespace
