#include "scheduling/event/recurrence_pattern.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace Scheduling {

namespace {

const Archive::ModelFactoryRegistrar
    recurrencePatternRegistrar(RecurrencePattern::staticTypeCode(),
                               &Archive::newInstance<RecurrencePattern>);

// Days of month beyond 31 name no day.
std::uint32_t storedDayOfMonth(std::uint32_t day)
{
    return day >= 32 ? 0 : day;
}

constexpr std::uint16_t lastIntervalFreeVersion = 684;

} // namespace

void RecurrencePattern::setType(RecurrenceType type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_interval = 1;
    m_data = 0;
}

void RecurrencePattern::setTypeAndData(RecurrenceType type, std::uint32_t data)
{
    m_type = type;
    m_data = data;
}

void RecurrencePattern::makeDaily(std::uint16_t interval)
{
    setTypeAndData(RecurrenceType::Daily, 0);
    m_interval = interval;
}

void RecurrencePattern::makeWeekly(std::uint8_t days)
{
    setTypeAndData(RecurrenceType::Weekly, days);
    m_interval = 1;
}

void RecurrencePattern::setWeeklyDays(std::uint8_t days)
{
    if (m_type != RecurrenceType::Weekly)
        setType(RecurrenceType::Weekly);
    m_data = days;
}

void RecurrencePattern::makeMonthlyOnWeekDay(std::uint8_t weeks, std::uint8_t days)
{
    setTypeAndData(RecurrenceType::MonthlyOnWeekDay, std::uint32_t(days) | std::uint32_t(weeks)
                                                                               << 8);
    m_interval = 1;
}

void RecurrencePattern::makeMonthlyOnDate(std::uint8_t day)
{
    setTypeAndData(RecurrenceType::MonthlyOnDate, storedDayOfMonth(day));
    m_interval = 1;
}

void RecurrencePattern::makeYearly()
{
    setTypeAndData(RecurrenceType::Yearly, 0);
    m_interval = 1;
}

void RecurrencePattern::makeYearlyOnDateOfMonths(std::uint16_t months, std::uint8_t day,
                                                 std::uint16_t interval)
{
    setTypeAndData(RecurrenceType::YearlyOnDateOfMonths,
                   std::uint32_t(months) | storedDayOfMonth(day) << 16);
    m_interval = interval;
}

void RecurrencePattern::makeYearlyOnWeekDaysOfMonths(std::uint16_t months, std::uint8_t days,
                                                     std::uint8_t weeks, std::uint16_t interval)
{
    setTypeAndData(RecurrenceType::YearlyOnWeekDaysOfMonths,
                   std::uint32_t(months) | std::uint32_t(days) << 16 | std::uint32_t(weeks) << 24);
    m_interval = interval;
}

std::uint8_t RecurrencePattern::getWeeklyDays() const
{
    return m_type == RecurrenceType::Weekly ? std::uint8_t(m_data) : 0;
}

std::uint16_t RecurrencePattern::getMonthlyWeekDays() const
{
    return m_type == RecurrenceType::MonthlyOnWeekDay ? std::uint16_t(m_data) : 0;
}

std::uint8_t RecurrencePattern::getDayOfMonth() const
{
    return m_type == RecurrenceType::MonthlyOnDate ? std::uint8_t(m_data) : 0;
}

std::uint32_t RecurrencePattern::getDateOfMonths() const
{
    return m_type == RecurrenceType::YearlyOnDateOfMonths ? m_data : 0;
}

std::uint32_t RecurrencePattern::getWeekDaysOfMonths() const
{
    return m_type == RecurrenceType::YearlyOnWeekDaysOfMonths ? m_data : 0;
}

std::uint8_t RecurrencePattern::getDayFlags() const
{
    return m_type == RecurrenceType::Weekly || m_type == RecurrenceType::MonthlyOnWeekDay
               ? std::uint8_t(m_data)
               : 0;
}

std::uint8_t RecurrencePattern::getWeekFlags() const
{
    return m_type == RecurrenceType::MonthlyOnWeekDay ? std::uint8_t(m_data >> 8) : 0;
}

bool RecurrencePattern::isValid() const
{
    if (m_interval == 0)
        return false;
    const std::uint32_t months = m_data & 0xFFFFu;
    switch (m_type) {
    case RecurrenceType::None:
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
        return true;
    case RecurrenceType::Weekly:
        return (m_data & 0xFFu) != 0;
    case RecurrenceType::MonthlyOnWeekDay:
        return (m_data & 0xFFu) != 0 && (m_data >> 8 & 0xFFu) != 0;
    case RecurrenceType::MonthlyOnDate:
        return m_data >= 1 && m_data <= 31;
    case RecurrenceType::YearlyOnDateOfMonths:
        return months != 0 && (m_data >> 16 & 0xFFu) != 0;
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        return months != 0 && (m_data >> 16 & 0xFFu) != 0 && (m_data >> 24) != 0;
    }
    return false;
}

bool RecurrencePattern::operator==(const RecurrencePattern& other) const
{
    return m_type == other.m_type && m_interval == other.m_interval && m_data == other.m_data;
}

void RecurrencePattern::write(OutStream& out) const
{
    out << static_cast<quint8>(m_type) << static_cast<quint16>(m_interval);
    switch (m_type) {
    case RecurrenceType::Weekly:
        out << static_cast<quint8>(m_data);
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        out << static_cast<quint8>(m_data) << static_cast<quint8>(m_data >> 8);
        break;
    case RecurrenceType::MonthlyOnDate:
        out << static_cast<quint8>(m_data);
        break;
    case RecurrenceType::YearlyOnDateOfMonths:
        out << static_cast<quint16>(m_data) << static_cast<quint8>(m_data >> 16);
        break;
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        out << static_cast<quint16>(m_data) << static_cast<quint8>(m_data >> 16)
            << static_cast<quint8>(m_data >> 24);
        break;
    default:
        break;
    }
}

void RecurrencePattern::read(InStream& in)
{
    quint8 type = 0;
    in >> type;
    Archive::StreamDetail::checkElement(in);
    *this = RecurrencePattern();
    setType(static_cast<RecurrenceType>(type));
    quint16 interval = 1;
    if (in.version > lastIntervalFreeVersion) {
        in >> interval;
    } else if (m_type == RecurrenceType::Daily) {
        in >> interval;
        if (interval == 0)
            interval = 1;
    }
    quint8 days = 0;
    quint8 weeks = 0;
    quint8 day = 0;
    quint16 months = 0;
    switch (m_type) {
    case RecurrenceType::Weekly:
        in >> days;
        m_data = days;
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        in >> days >> weeks;
        m_data = std::uint32_t(days) | std::uint32_t(weeks) << 8;
        break;
    case RecurrenceType::MonthlyOnDate:
        in >> day;
        m_data = storedDayOfMonth(day);
        break;
    case RecurrenceType::YearlyOnDateOfMonths:
        in >> months >> day;
        m_data = std::uint32_t(months) | storedDayOfMonth(day) << 16;
        break;
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        in >> months >> days >> weeks;
        m_data = std::uint32_t(months) | std::uint32_t(days) << 16 | std::uint32_t(weeks) << 24;
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
    m_interval = interval;
}

} // namespace Scheduling
