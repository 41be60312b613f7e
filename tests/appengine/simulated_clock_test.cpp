// The simulated calendar clock (rates, whole-second rounding, catch-up, reset, the local
// wall-clock labelling), the forceable tick and the time scrubber's reports.
#include "map_time_cursor.h"

#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/time_scrubber.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QDateTime startTime(QDate(2026, 3, 14), QTime(9, 30, 0), Qt::UTC);

class ClockTest : public ::testing::Test
{
protected:
    ClockTest() : clock([this] { return instant; }, [this] { return local; })
    {
        clock.setDateTime(startTime);
        clock.setRate(rate);
    }

    // Records every signal in order: "t <iso>" or "r <rate>".
    void listen()
    {
        QObject::connect(&clock, &SimulatedAbsoluteTime::timeChanged, &clock,
                         [this](const QDateTime& t) {
                             events.push_back(QStringLiteral("t ") + t.toString(Qt::ISODate));
                         });
        QObject::connect(&clock, &SimulatedAbsoluteTime::rateChanged, &clock,
                         [this](std::uint32_t r) {
                             events.push_back(QStringLiteral("r ") + QString::number(r));
                         });
    }
    qint64 advanced() const { return startTime.secsTo(clock.dateTime()); }

    std::uint32_t rate = 1;
    SimulatedAbsoluteTime::Instant instant{1000s};
    QDateTime local = QDateTime(QDate(2026, 7, 1), QTime(14, 0, 0), Qt::LocalTime);
    SimulatedAbsoluteTime clock;
    std::vector<QString> events;
};

TEST_F(ClockTest, RateIsBoundedAndSetsTheTickInterval)
{
    struct Case
    {
        std::uint32_t requested;
        std::uint32_t rate;
        int interval;
        bool emits;
    };
    // Starting at rate 1 (interval 1000 ms), each request in turn.
    const Case cases[] = {
        {0, 1, 1000, false},
        {1, 1, 1000, false},
        {5000, 3600, 16, true},
        {3600, 3600, 16, false},
        {10, 10, 100, true},
        {60, 60, 16, true},
        {62, 62, 16, true},
        {50, 50, 20, true},
        {0, 1, 1000, true},
        {3, 3, 333, true},
        {4000000000u, 3600, 16, true},
    };
    QSignalSpy rates(&clock, &SimulatedAbsoluteTime::rateChanged);
    for (const Case& c : cases) {
        const int before = rates.count();
        clock.setRate(c.requested);
        EXPECT_EQ(clock.rate(), c.rate) << c.requested;
        EXPECT_EQ(clock.tickInterval(), c.interval) << c.requested;
        EXPECT_EQ(rates.count() - before, c.emits ? 1 : 0) << c.requested;
        if (c.emits)
            EXPECT_EQ(rates.last().at(0).value<uint>(), c.rate);
    }
}

TEST_F(ClockTest, RunningTimeRoundsToWholeSecondsHalvesToEven)
{
    struct Case
    {
        std::uint32_t rate;
        std::chrono::milliseconds real;
        qint64 simulatedSeconds;
    };
    const Case cases[] = {
        {1, 1500ms, 2},   {1, 2500ms, 2}, {1, 499ms, 0},   {1, 500ms, 0},
        {1, 3500ms, 4},   {1, 3501ms, 4}, {60, 30s, 1800}, {60, 25ms, 2},
        {3600, 1s, 3600}, {10, 50ms, 0},  {10, 150ms, 2},  {10, 250ms, 2},
    };
    for (const Case& c : cases) {
        clock.stop();
        clock.setDateTime(startTime);
        clock.setRate(c.rate);
        clock.start();
        instant += c.real;
        EXPECT_EQ(advanced(), c.simulatedSeconds) << c.rate << " " << c.real.count();
    }
}

TEST_F(ClockTest, StoppedClockStandsStillAndARateChangeOnlyEmitsTheRate)
{
    listen();
    instant += 3600s;
    EXPECT_EQ(clock.dateTime(), startTime);
    clock.setRate(60);
    instant += 60s;
    EXPECT_EQ(clock.dateTime(), startTime);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("r 60")});
}

TEST_F(ClockTest, RateChangeCatchesUpFirst)
{
    clock.start();
    listen();
    instant += 10s;
    clock.setRate(60);
    instant += 1s;
    EXPECT_EQ(advanced(), 70);
    const std::vector<QString> expected = {QStringLiteral("t 2026-03-14T09:30:10Z"),
                                           QStringLiteral("r 60")};
    EXPECT_EQ(events, expected);
}

TEST_F(ClockTest, PauseKeepsTheTimeReachedAndResumeContinues)
{
    clock.setRate(60);
    clock.start();
    instant += 2s;
    clock.stop();
    EXPECT_EQ(advanced(), 120);
    instant += 100s;
    listen();
    clock.start();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(advanced(), 120);
    instant += 1s;
    EXPECT_EQ(advanced(), 180);
}

TEST_F(ClockTest, SettingTheSameTimeEmitsNothingButReanchors)
{
    clock.start();
    instant += 5s;
    listen();
    clock.setDateTime(startTime);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(advanced(), 0);
    instant += 2s;
    EXPECT_EQ(advanced(), 2);
}

TEST_F(ClockTest, ResetAtAnotherRateEmitsTheTimeThenRateOne)
{
    clock.setRate(60);
    clock.start();
    listen();
    clock.reset();
    const std::vector<QString> expected = {QStringLiteral("t 2026-07-01T14:00:00Z"),
                                           QStringLiteral("r 1")};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(clock.tickInterval(), 1000);
    events.clear();
    clock.reset();
    EXPECT_TRUE(events.empty());
}

TEST_F(ClockTest, ResetActionSetsTheClockToNow)
{
    clock.resetAction()->trigger();
    EXPECT_EQ(clock.dateTime().time(), QTime(14, 0, 0));
    EXPECT_EQ(clock.resetAction()->text(), QStringLiteral("Reset"));
}

TEST_F(ClockTest, LocalSummerTimeIsStoredAsTheSameWallClockInUtc)
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    local = QDateTime(QDate(2026, 7, 1), QTime(14, 0, 0), Qt::LocalTime);
    // The zone is in force: 14:00 in Berlin in July is 12:00 UTC.
    ASSERT_EQ(local.toUTC().time(), QTime(12, 0, 0));
    clock.resetToNow();
    EXPECT_EQ(clock.dateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(clock.dateTime(), QDateTime(QDate(2026, 7, 1), QTime(14, 0, 0), Qt::UTC));
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

TEST(ForceableTimerTest, ForceTicksAtOnceWithoutStartingTheTimer)
{
    ForceableTimer timer;
    QSignalSpy ticks(&timer, &ForceableTimer::timeout);
    timer.force();
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_FALSE(timer.isActive());
    timer.start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(ticks.wait(1000));
    timer.stop();
    EXPECT_FALSE(timer.isActive());
}

TEST(TimeScrubberTest, ReportsDragStartPositionAndEnd)
{
    MapTimeCursor cursor;
    TimeScrubber scrubber(cursor);
    std::vector<QString> events;
    QObject::connect(&scrubber, &TimeScrubber::started, [&] { events.push_back("started"); });
    QObject::connect(&scrubber, &TimeScrubber::finished, [&] { events.push_back("finished"); });
    QObject::connect(&scrubber, &TimeScrubber::timeChanged,
                     [&](std::int64_t t) { events.push_back(QString::number(t)); });

    struct Step
    {
        bool set;
        int kind;
        std::int64_t time;
        std::vector<QString> expected;
    };
    const Step steps[] = {
        // The playback entry appears: not a drag.
        {true, 1, 4000, {"finished"}},
        // The user grabs the cursor.
        {true, 0, 2500, {"2500", "started"}},
        // Moving while dragging changes no kind.
        {true, 0, 2700, {}},
        // Release: the playback entry is current again.
        {false, 0, 0, {"finished"}},
        {false, 1, 0, {"finished"}},
    };
    for (const Step& step : steps) {
        events.clear();
        if (step.set)
            cursor.setTime(step.kind, step.time);
        else
            cursor.removeTime(step.kind);
        EXPECT_EQ(events, step.expected) << step.kind;
    }
}

TEST(TimeScrubberTest, RepeatsThePositionDuringADrag)
{
    MapTimeCursor cursor;
    TimeScrubber scrubber(cursor);
    QSignalSpy times(&scrubber, &TimeScrubber::timeChanged);
    cursor.setTime(0, 1200);
    ASSERT_EQ(times.count(), 1);
    ASSERT_TRUE(times.wait(1000));
    EXPECT_EQ(times.last().at(0).value<qint64>(), 1200);
    cursor.removeTime(0);
    const int count = times.count();
    QTest::qWait(250);
    EXPECT_EQ(times.count(), count);
}

} // namespace
