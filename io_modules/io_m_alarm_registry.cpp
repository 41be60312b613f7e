#include "io_modules/io_m_alarm_registry.h"

#include "io_modules/io_m_alarm.h"
#include "protocols/local_time.h"

#include <utility>

IoMAlarmRegistry::IoMAlarmRegistry() : m_clock(&localDateNow) {}

void IoMAlarmRegistry::add(IoMAlarm* alarm)
{
    m_alarms.add(alarm, alarm->serial());
}

void IoMAlarmRegistry::remove(IoMAlarm* alarm)
{
    m_alarms.remove(alarm);
}

void IoMAlarmRegistry::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&localDateNow);
}

void IoMAlarmRegistry::readClock(DateTime& now) const
{
    m_clock(now);
}

void IoMAlarmRegistry::refresh()
{
    m_alarms.pass([](auto* object) { object->check(); });
}
