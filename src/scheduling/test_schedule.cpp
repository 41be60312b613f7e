#include "scheduling/test_schedule.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar testScheduleRegistrar(TestSchedule::staticTypeCode(),
                                                           &Archive::newInstance<TestSchedule>);

QTime validTestTime(const QTime& time)
{
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

TestSchedule::TestSchedule(const QTime& time, const Scheduling::RecurrencePattern& pattern)
    : m_time(validTestTime(time)), m_pattern(pattern)
{
}

void TestSchedule::setTime(const QTime& time)
{
    m_time = validTestTime(time);
}

void TestSchedule::write(OutStream& out) const
{
    out << m_time;
    Archive::writeValue(out, m_pattern);
}

void TestSchedule::read(InStream& in)
{
    QTime time;
    in >> time;
    Archive::StreamDetail::checkElement(in);
    Scheduling::RecurrencePattern pattern;
    Archive::readValue(in, pattern);
    if (in.version <= 684 && pattern.type() == Scheduling::RecurrenceType::Yearly)
        pattern.setType(Scheduling::RecurrenceType::YearlyOnDateOfMonths);
    m_time = validTestTime(time);
    m_pattern = pattern;
}
