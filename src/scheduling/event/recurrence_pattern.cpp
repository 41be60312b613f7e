#include "scheduling/event/recurrence_pattern.h"

#include "scheduling/event/recurrence_flags.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <cstdlib>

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

// Stepping walks no further than these days: beyond them no schedule is kept, and a stored
// count of any size ends the walk there.
const QDate firstSteppingDate(1, 1, 1);
const QDate lastSteppingDate(9999, 12, 31);

bool isSteppingDate(const QDate& date)
{
    return date.isValid() && firstSteppingDate <= date && date <= lastSteppingDate;
}

// The remainder of value / divisor in 0 .. divisor - 1.
std::int64_t floorMod(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// Month distance by month of the year, years left out.
bool isMonthOfYearMultiple(const QDate& date, const QDate& start, int interval)
{
    return (date.month() - start.month()) % interval == 0;
}

bool isYearMultiple(const QDate& date, const QDate& start, int interval)
{
    return (start.year() - date.year()) % interval == 0;
}

// The day on or before date with the weekday of start.
QDate weekAnchor(const QDate& date, const QDate& start)
{
    return date.addDays(-((date.dayOfWeek() - start.dayOfWeek() + 7) % 7));
}

} // namespace

QString recurrenceTypeName(RecurrenceType type)
{
    switch (type) {
    case RecurrenceType::None:
        return QCoreApplication::translate("Scheduling", "Once");
    case RecurrenceType::Daily:
        return QCoreApplication::translate("Scheduling", "Daily");
    case RecurrenceType::Weekly:
        return QCoreApplication::translate("Scheduling", "Weekly");
    case RecurrenceType::MonthlyOnWeekDay:
        return QCoreApplication::translate("Scheduling", "Monthly (by day)");
    case RecurrenceType::MonthlyOnDate:
        return QCoreApplication::translate("Scheduling", "Monthly (by date)");
    case RecurrenceType::Yearly:
        return QCoreApplication::translate("Scheduling", "Yearly");
    case RecurrenceType::YearlyOnDateOfMonths:
        return QCoreApplication::translate("Scheduling", "Yearly (by date)");
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        return QCoreApplication::translate("Scheduling", "Yearly (by day)");
    }
    return {};
}

RecurrenceType recurrenceTypeFromLegacy(std::uint8_t legacyType)
{
    return legacyType <= 4 ? static_cast<RecurrenceType>(legacyType + 1) : RecurrenceType::None;
}

void RecurrencePattern::setType(RecurrenceType type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_interval = 1;
    m_data = 0;
}

void RecurrencePattern::setLegacyType(std::uint8_t legacyType)
{
    setType(recurrenceTypeFromLegacy(legacyType));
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
    setTypeAndData(RecurrenceType::Weekly, days);
}

void RecurrencePattern::setWeeklyDay(std::uint8_t dayBit, bool on)
{
    if (m_type != RecurrenceType::Weekly)
        makeWeekly(0);
    m_data = on ? (m_data | dayBit) : (m_data & ~std::uint32_t(dayBit));
}

void RecurrencePattern::makeMonthlyOnWeekDay(std::uint8_t weeks, std::uint8_t days)
{
    setTypeAndData(RecurrenceType::MonthlyOnWeekDay, std::uint32_t(days) | std::uint32_t(weeks)
                                                                               << 8);
    m_interval = 1;
}

void RecurrencePattern::setMonthlyOnWeekDay(std::uint16_t daysAndWeeks)
{
    setTypeAndData(RecurrenceType::MonthlyOnWeekDay, daysAndWeeks);
}

void RecurrencePattern::setMonthlyDay(std::uint8_t dayBit, bool on)
{
    if (m_type != RecurrenceType::MonthlyOnWeekDay)
        makeMonthlyOnWeekDay(0, 0);
    m_data = on ? (m_data | dayBit) : (m_data & ~std::uint32_t(dayBit));
}

void RecurrencePattern::setMonthlyWeek(std::uint8_t weekBit, bool on)
{
    if (m_type != RecurrenceType::MonthlyOnWeekDay)
        makeMonthlyOnWeekDay(0, 0);
    const std::uint32_t bit = std::uint32_t(weekBit) << 8;
    m_data = on ? (m_data | bit) : (m_data & ~bit);
}

void RecurrencePattern::makeMonthlyOnDate(std::uint8_t day)
{
    setTypeAndData(RecurrenceType::MonthlyOnDate, storedDayOfMonth(day));
    m_interval = 1;
}

void RecurrencePattern::setDayOfMonth(std::uint8_t day)
{
    setTypeAndData(RecurrenceType::MonthlyOnDate, storedDayOfMonth(day));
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

void RecurrencePattern::setDateOfMonths(std::uint16_t months, std::uint8_t day)
{
    setType(RecurrenceType::YearlyOnDateOfMonths);
    m_data = std::uint32_t(months) | storedDayOfMonth(day) << 16;
}

void RecurrencePattern::setWeekDaysOfMonths(std::uint16_t months, std::uint16_t daysAndWeeks)
{
    setType(RecurrenceType::YearlyOnWeekDaysOfMonths);
    m_data = std::uint32_t(months) | std::uint32_t(daysAndWeeks & 0xFFu) << 16 |
             std::uint32_t(daysAndWeeks >> 8) << 24;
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

void RecurrencePattern::setDayFlags(std::uint8_t days)
{
    if (m_type == RecurrenceType::MonthlyOnWeekDay)
        m_data = (m_data & 0xFF00u) | days;
    else if (m_type == RecurrenceType::Weekly)
        m_data = days;
}

void RecurrencePattern::setWeekFlags(std::uint8_t weeks)
{
    const std::uint32_t days = m_type == RecurrenceType::MonthlyOnWeekDay ? (m_data & 0xFFu) : 0;
    setTypeAndData(RecurrenceType::MonthlyOnWeekDay, days | std::uint32_t(weeks) << 8);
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

bool RecurrencePattern::dependsOnStartDate() const
{
    switch (m_type) {
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
    case RecurrenceType::YearlyOnDateOfMonths:
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        return true;
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyOnWeekDay:
    case RecurrenceType::MonthlyOnDate:
        return m_interval >= 2;
    default:
        return false;
    }
}

bool RecurrencePattern::occursOn(const QDate& date, const QDate& start) const
{
    if (!start.isValid() || !date.isValid())
        return false;
    if (m_type != RecurrenceType::Yearly && !isValid())
        return false;
    const std::uint8_t days = std::uint8_t(m_data);
    switch (m_type) {
    case RecurrenceType::Daily:
        return isIntervalMultiple(date, start, m_interval);
    case RecurrenceType::Weekly: {
        if (!isWeekDayInFlags(date, days))
            return false;
        if (m_interval == 1)
            return true;
        const std::int64_t weeks = std::abs(weekAnchor(date, start).daysTo(start)) / 7;
        return weeks % m_interval == 0;
    }
    case RecurrenceType::MonthlyOnWeekDay:
        return matchesWeekDayOfMonth(date, days, std::uint8_t(m_data >> 8)) &&
               isMonthOfYearMultiple(date, start, m_interval);
    case RecurrenceType::MonthlyOnDate:
        return isDayOfMonth(date, int(m_data)) &&
               (m_interval == 1 || isMonthOfYearMultiple(date, start, m_interval));
    case RecurrenceType::Yearly:
        return isSameMonthAndDay(date, start);
    case RecurrenceType::YearlyOnDateOfMonths:
        return (monthFlagOfDate(date) & m_data) != 0 && isDayOfMonth(date, int(m_data >> 16)) &&
               isYearMultiple(date, start, m_interval);
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        return (monthFlagOfDate(date) & m_data) != 0 &&
               matchesWeekDayOfMonth(date, std::uint8_t(m_data >> 16),
                                     std::uint8_t(m_data >> 24)) &&
               isYearMultiple(date, start, m_interval);
    default:
        return false;
    }
}

QDate RecurrencePattern::nthOccurrence(const QDate& date, const QDate& start, int n) const
{
    if (!date.isValid() || m_interval == 0 || !isValid())
        return {};
    if (m_type == RecurrenceType::None)
        return date;
    if (n == 0)
        return occursOn(date, start) ? date : QDate();
    if (m_type == RecurrenceType::Daily)
        return stepDaily(date, start, n);
    QDate anchor = start;
    if (!anchor.isValid()) {
        // Without a start only an interval of 1 has a grid; a yearly date needs the start's day.
        if (m_interval > 1 || m_type == RecurrenceType::Yearly)
            return {};
        anchor = date;
    }
    switch (m_type) {
    case RecurrenceType::Weekly:
        return stepWeekly(date, anchor, n);
    case RecurrenceType::MonthlyOnWeekDay:
    case RecurrenceType::MonthlyOnDate:
        return stepMonthly(date, anchor, n);
    case RecurrenceType::Yearly:
        return stepYearly(date, anchor, n);
    default:
        return n == 1 ? nextInMonthsOfYear(date, anchor) : QDate();
    }
}

QDate RecurrencePattern::stepDaily(const QDate& date, const QDate& start, int n) const
{
    const std::int64_t step = m_interval;
    if (!start.isValid())
        return date.addDays(n * step);
    // An off-grid date first snaps to the grid point behind it.
    const std::int64_t rest = floorMod(start.daysTo(date), step);
    if (n > 0 || rest == 0)
        return date.addDays(n * step - rest);
    return date.addDays((n + 1) * step - rest);
}

QDate RecurrencePattern::stepWeekly(const QDate& date, const QDate& start, int n) const
{
    const int direction = n > 0 ? 1 : -1;
    const std::uint8_t days = std::uint8_t(m_data) & DayFlags::EveryDay;
    int perWeek = 0;
    for (int bit = 0; bit < 7; ++bit)
        perWeek += (days >> bit) & 1;
    std::int64_t remaining = std::abs(std::int64_t(n));
    QDate day = date.addDays(direction);
    while (isSteppingDate(day)) {
        const QDate anchor = weekAnchor(day, start);
        const std::int64_t offWeeks = floorMod(start.daysTo(anchor) / 7, m_interval);
        if (offWeeks != 0) {
            // Into the next counted week in the walking direction.
            day = direction > 0 ? anchor.addDays(7 * (m_interval - offWeeks))
                                : anchor.addDays(6 - 7 * offWeeks);
            continue;
        }
        const QDate weekEntry = direction > 0 ? anchor : anchor.addDays(6);
        if (day == weekEntry && remaining > perWeek) {
            // Whole counted weeks at once.
            const std::int64_t weeks = (remaining - 1) / perWeek;
            day = day.addDays(direction * 7 * std::int64_t(m_interval) * weeks);
            remaining -= weeks * perWeek;
            continue;
        }
        if ((dayFlagOfDate(day) & days) != 0 && --remaining == 0)
            return day;
        day = day.addDays(direction);
    }
    return {};
}

QDate RecurrencePattern::stepMonthly(const QDate& date, const QDate& start, int n) const
{
    const int direction = n > 0 ? 1 : -1;
    std::int64_t remaining = std::abs(std::int64_t(n));
    for (QDate month(date.year(), date.month(), 1); isSteppingDate(month);
         month = month.addMonths(direction)) {
        if (!isMonthOfYearMultiple(month, start, m_interval))
            continue;
        const int length = month.daysInMonth();
        for (int i = 0; i < length; ++i) {
            const QDate day(month.year(), month.month(), direction > 0 ? 1 + i : length - i);
            if (direction > 0 ? day <= date : day >= date)
                continue;
            const bool matches =
                m_type == RecurrenceType::MonthlyOnDate
                    ? isDayOfMonth(day, int(m_data))
                    : matchesWeekDayOfMonth(day, std::uint8_t(m_data), std::uint8_t(m_data >> 8));
            if (matches && --remaining == 0)
                return day;
        }
    }
    return {};
}

QDate RecurrencePattern::stepYearly(const QDate& date, const QDate& start, int n) const
{
    const int direction = n > 0 ? 1 : -1;
    std::int64_t remaining = std::abs(std::int64_t(n));
    for (int year = date.year();
         year >= firstSteppingDate.year() && year <= lastSteppingDate.year(); year += direction) {
        // 29 February has no anniversary in a common year.
        const QDate day(year, start.month(), start.day());
        if (!day.isValid() || (direction > 0 ? day <= date : day >= date))
            continue;
        if (--remaining == 0)
            return day;
    }
    return {};
}

QDate RecurrencePattern::nextInMonthsOfYear(const QDate& date, const QDate& start) const
{
    // Enough years to meet a 29 February in a year the interval allows, where there is one.
    constexpr int maxYears = 400;
    int year = date.year();
    if (m_interval > 1)
        year += int(floorMod(start.year() - date.year(), m_interval));
    for (int tries = 0; tries < maxYears && year <= lastSteppingDate.year();
         ++tries, year += m_interval) {
        for (int month = 1; month <= 12; ++month) {
            if ((m_data & (1u << (month - 1))) == 0)
                continue;
            if (year == date.year() && month < date.month())
                continue;
            const int length = QDate(year, month, 1).daysInMonth();
            for (int dayOfMonth = 1; dayOfMonth <= length; ++dayOfMonth) {
                const QDate day(year, month, dayOfMonth);
                if (day <= date)
                    continue;
                const bool matches = m_type == RecurrenceType::YearlyOnDateOfMonths
                                         ? dayOfMonth == int(m_data >> 16)
                                         : matchesWeekDayOfMonth(day, std::uint8_t(m_data >> 16),
                                                                 std::uint8_t(m_data >> 24));
                if (matches)
                    return day;
            }
        }
    }
    return {};
}

void RecurrencePattern::writeLegacy(OutStream& out) const
{
    const auto type = static_cast<std::uint8_t>(m_type);
    const bool known = type >= 1 && type <= 5;
    out << static_cast<quint8>(known ? type - 1 : 5);
    switch (m_type) {
    case RecurrenceType::Daily:
        out << static_cast<quint16>(m_interval);
        break;
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyOnDate:
        out << static_cast<quint8>(m_data);
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        out << static_cast<quint8>(m_data) << static_cast<quint8>(m_data >> 8);
        break;
    default:
        break;
    }
}

void RecurrencePattern::readLegacy(InStream& in)
{
    quint8 legacyType = 0;
    in >> legacyType;
    Archive::StreamDetail::checkElement(in);
    RecurrencePattern pattern;
    pattern.setLegacyType(legacyType);
    quint8 days = 0;
    quint8 weeks = 0;
    switch (pattern.m_type) {
    case RecurrenceType::Daily: {
        quint16 interval = 1;
        in >> interval;
        // As in the unversioned current record, a stored 0 means every day.
        pattern.m_interval = interval == 0 ? 1 : interval;
        break;
    }
    case RecurrenceType::Weekly:
        in >> days;
        pattern.m_data = days;
        break;
    case RecurrenceType::MonthlyOnWeekDay:
        in >> days >> weeks;
        pattern.m_data = std::uint32_t(days) | std::uint32_t(weeks) << 8;
        break;
    case RecurrenceType::MonthlyOnDate:
        in >> days;
        pattern.m_data = storedDayOfMonth(days);
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
    *this = pattern;
}

} // namespace Scheduling
