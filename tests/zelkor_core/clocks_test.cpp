// Clocks against their system peers: /proc/uptime for the boot clock, time() for the epoch.
#include "zelkor_core/clocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

TEST(Clocks, BootClockAgreesWithProcUptime)
{
    std::ifstream uptime("/proc/uptime");
    double seconds = 0;
    if (!(uptime >> seconds))
        GTEST_SKIP() << "/proc/uptime unreadable";
    const int64_t ms = millisecondsSinceBoot();
    EXPECT_GT(ms, 0);
    EXPECT_NEAR(static_cast<double>(ms), seconds * 1000.0, 2000.0);
}

TEST(Clocks, EpochClockAgreesWithTime)
{
    const int64_t before = static_cast<int64_t>(std::time(nullptr)) * 1000;
    const int64_t ms = millisecondsSinceEpoch();
    // time() reads the kernel's coarse clock, which lags the fine one by up to a tick: just
    // past a second's edge it may still name the second before, so the bound allows one more.
    const int64_t after = static_cast<int64_t>(std::time(nullptr)) * 1000 + 2000;
    EXPECT_GE(ms, before);
    EXPECT_LT(ms, after);
}

TEST(Clocks, CountersNeverGoBack)
{
    int64_t lastStart = millisecondsSinceStart();
    int64_t lastMicros = microsecondsCounter();
    EXPECT_GE(lastStart, 0);
    for (int i = 0; i < 1000; ++i) {
        const int64_t start = millisecondsSinceStart();
        const int64_t micros = microsecondsCounter();
        ASSERT_GE(start, lastStart);
        ASSERT_GE(micros, lastMicros);
        lastStart = start;
        lastMicros = micros;
    }
}

TEST(ClocksDeathTest, FirstCallSinceStartIsZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process: the first reading is the origin.
    EXPECT_EXIT(std::exit(millisecondsSinceStart() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace
