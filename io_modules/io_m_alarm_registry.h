// The active alarms of one runtime context. Each refresh pass reads the local clock and rings
// the alarms whose time of day has come; the clock is a seam, the system's local time unless a
// test hands in its own.
#pragma once

#include "io_modules/io_m_live_set.h"

#include <functional>

class DateTime;
class IoMAlarm;

class IoMAlarmRegistry
{
public:
    using Clock = std::function<void(DateTime&)>;

    IoMAlarmRegistry();

    void add(IoMAlarm* alarm);
    void remove(IoMAlarm* alarm);
    bool contains(const IoMAlarm* alarm) const { return m_alarms.contains(alarm); }
    std::size_t size() const { return m_alarms.size(); }

    void setClock(Clock clock);
    // Fills `now` with the local date and time; cleared when the clock cannot tell.
    void readClock(DateTime& now) const;

    void refresh();

private:
    IoMLiveSet<IoMAlarm> m_alarms;
    Clock m_clock;
};
