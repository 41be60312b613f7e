#include "touch/models/system_time_monitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(TouchSystemTimeMonitor, AnnouncesOncePerMinuteAndOnTheFirstTick)
{
    QDateTime now(QDate(2026, 3, 3), QTime(10, 15, 59, 500));
    Touch::SystemTimeMonitor monitor(nullptr, [&now] { return now; });
    QSignalSpy changed(&monitor, &Touch::SystemTimeMonitor::systemTimeChanged);

    monitor.tick();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDateTime(), now);

    now = now.addSecs(1); // 10:16:00.5
    monitor.tick();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(monitor.lastTime().time(), QTime(10, 16, 0, 500));
    for (int second = 0; second < 59; ++second) {
        now = now.addSecs(1);
        monitor.tick();
    }
    EXPECT_EQ(changed.count(), 2);

    // Back one hour within the same minute: quiet until the minute changes.
    now = QDateTime(QDate(2026, 3, 3), QTime(9, 16, 30));
    monitor.tick();
    EXPECT_EQ(changed.count(), 2);
    now = QDateTime(QDate(2026, 3, 3), QTime(9, 17, 0));
    monitor.tick();
    EXPECT_EQ(changed.count(), 3);
}

// A simulated station switches to the simulation's clock: its time is announced at once, even
// in the same minute, and later minutes come from the new clock only.
TEST(TouchSystemTimeMonitor, AnotherClockIsAnnouncedAtOnce)
{
    const QDateTime real(QDate(2026, 3, 3), QTime(10, 15));
    QDateTime simulated(QDate(2026, 12, 24), QTime(10, 15, 30));
    Touch::SystemTimeMonitor monitor(nullptr, [&real] { return real; });
    QSignalSpy changed(&monitor, &Touch::SystemTimeMonitor::systemTimeChanged);
    monitor.tick();
    monitor.setClock([&simulated] { return simulated; });
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toDateTime(), simulated);
    simulated = simulated.addSecs(60);
    monitor.tick();
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(monitor.lastTime(), simulated);
}

} // namespace
