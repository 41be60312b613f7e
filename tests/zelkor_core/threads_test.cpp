// Threads: level to scheduling, start and wait, uncaught exceptions, and the fall-backs when
// real-time rights or thread creation are refused (exercised in child processes).
#include "zelkor_core/clocks.h"
#include "zelkor_core/thread.h"

#include "print_capture.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace {

struct Observed
{
    std::atomic<bool> ran{false};
    std::atomic<int> policy{-1};
    std::atomic<int> priority{-1};
};

void observe(void* argument)
{
    auto* observed = static_cast<Observed*>(argument);
    int policy = -1;
    sched_param parameter{};
    pthread_getschedparam(pthread_self(), &policy, &parameter);
    observed->policy = policy;
    observed->priority = parameter.sched_priority;
    observed->ran = true;
}

void throwing(void*)
{
    throw std::runtime_error("boom");
}

TEST(Thread, LevelsMapToPolicyAndPriority)
{
    const int otherMin = sched_get_priority_min(SCHED_OTHER);
    const int otherMax = sched_get_priority_max(SCHED_OTHER);
    const int rrMin = sched_get_priority_min(SCHED_RR);
    const int rrMax = sched_get_priority_max(SCHED_RR);
    struct Case
    {
        int defaultPolicy;
        int level;
        int policy;
        int priority;
    };
    const Case cases[] = {
        {SCHED_OTHER, 0, SCHED_OTHER, otherMin},
        {SCHED_OTHER, 3, SCHED_OTHER, otherMin + (otherMax - otherMin) / 2},
        {SCHED_OTHER, 4, SCHED_RR, rrMin + (rrMax - rrMin) * 4 / 6},
        {SCHED_OTHER, 6, SCHED_RR, rrMax},
        {SCHED_OTHER, 9, SCHED_RR, rrMax},
        {SCHED_OTHER, -2, SCHED_OTHER, otherMin},
        {SCHED_RR, 3, SCHED_RR, rrMin + (rrMax - rrMin) * 3 / 6},
        {SCHED_FIFO, 5, SCHED_RR, rrMin + (rrMax - rrMin) * 5 / 6},
    };
    for (const Case& c : cases) {
        Thread::Scheduling scheduling;
        ASSERT_TRUE(Thread::schedulingForLevel(c.defaultPolicy, c.level, scheduling));
        EXPECT_EQ(scheduling.policy, c.policy) << c.level;
        EXPECT_EQ(scheduling.priority, c.priority) << c.level;
    }
    Thread::Scheduling unused;
    EXPECT_FALSE(Thread::schedulingForLevel(12345, 2, unused));
}

TEST(Thread, NeverStartedThread)
{
    Thread thread;
    EXPECT_TRUE(thread.isRunning());
    EXPECT_EQ(thread.handle(), pthread_t(0));
    thread.wait(); // returns at once
}

TEST(Thread, StartsAndWaits)
{
    PrintCapture capture;
    Observed observed;
    Thread thread;
    thread.start(&observe, &observed, "worker", 3);
    EXPECT_NE(thread.handle(), pthread_t(0));
    thread.wait();
    EXPECT_TRUE(observed.ran);
    EXPECT_EQ(observed.policy, SCHED_OTHER);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.handle(), pthread_t(0));
    thread.wait(); // a second wait returns at once
    EXPECT_TRUE(PrintCapture::texts().empty());
}

TEST(Thread, RestartsAfterWait)
{
    Observed first;
    Observed second;
    Thread thread;
    thread.start(&observe, &first, "again", 0);
    thread.wait();
    thread.start(&observe, &second, "again", 0);
    thread.wait();
    EXPECT_TRUE(first.ran);
    EXPECT_TRUE(second.ran);
}

TEST(Thread, HighLevelRunsRealTimeOrInherited)
{
    Observed observed;
    Thread thread;
    thread.start(&observe, &observed, "playback", 6);
    thread.wait();
    ASSERT_TRUE(observed.ran);
    if (observed.policy == SCHED_RR)
        EXPECT_EQ(observed.priority, sched_get_priority_max(SCHED_RR));
    else
        EXPECT_EQ(observed.policy, SCHED_OTHER);
}

TEST(Thread, UncaughtExceptionIsReportedAndReleasesWaiter)
{
    PrintCapture capture;
    Thread thread;
    thread.start(&throwing, nullptr, "playback", 3);
    thread.wait();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(PrintCapture::texts(),
              std::vector<std::string>{"Thread playback exited due to uncaught exception\n"});
}

// In a forked child: drop the right to real-time scheduling, then ask for level 6. The first
// creation fails with EPERM; the second, with inherited scheduling, must run the thread
// without any message. The child ends with _exit so that no destructor of the parent's state
// runs under the changed user.
void startWithoutRealTimeRights()
{
    rlimit none{0, 0};
    if (setrlimit(RLIMIT_RTPRIO, &none) != 0)
        _exit(2);
    if (geteuid() == 0 && setuid(65534) != 0)
        _exit(3);
    PrintCapture capture;
    Observed observed;
    Thread thread;
    thread.start(&observe, &observed, "playback", 6);
    thread.wait();
    if (!PrintCapture::texts().empty())
        _exit(4);
    _exit(observed.ran && observed.policy == SCHED_OTHER ? 0 : 1);
}

TEST(ThreadDeathTest, HighLevelStartsWithoutRealTimeRights)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(startWithoutRealTimeRights(), ::testing::ExitedWithCode(0), "");
}

// In a forked child: forbid any further thread, then start one; the failure is printed with
// its error code and wait() does not block.
void startWithoutThreadsLeft()
{
    setDebugPrintWriter(&printToStderr);
    if (geteuid() == 0 && setuid(65534) != 0)
        _exit(3);
    rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0)
        _exit(2);
    Observed observed;
    Thread thread;
    thread.start(&observe, &observed, "Thread", 3);
    thread.wait();
    _exit(!observed.ran && !thread.isRunning() && thread.handle() == 0 ? 0 : 1);
}

TEST(ThreadDeathTest, FailedCreationIsPrintedAndWaitReturns)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(startWithoutThreadsLeft(), ::testing::ExitedWithCode(0),
                "Unable to create thread, error code 11\n");
}

TEST(Thread, SleepLastsAtLeastTheRequestedTime)
{
    const int64_t before = microsecondsCounter();
    sleepMilliseconds(20);
    const int64_t after = microsecondsCounter();
    EXPECT_GE(after - before, 20000);
    yieldThread();
    EXPECT_TRUE(pthread_equal(currentThreadId(), pthread_self()));
}

} // namespace
