// Which days carry an occurrence of a repeating schedule: the kind of repetition, every how many
// periods it repeats, and the days, weeks, day of month or months it names. A plain value that
// scheduled events and test schedules store in a tagged block (code 652).
//
// The data word holds only what the pattern's type uses: days (bit 0 Monday .. bit 6 Sunday),
// weeks (First 1 .. Fourth 8, Last 16), a day of month (1..31) or month flags (bit 0 January).
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

class InStream;
class OutStream;

namespace Scheduling {

enum class RecurrenceType : std::uint8_t {
    None = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyOnWeekDay = 3,
    MonthlyOnDate = 4,
    Yearly = 5,
    YearlyOnDateOfMonths = 6,
    YearlyOnWeekDaysOfMonths = 7
};

// "Once", "Daily", "Weekly", ...; empty for values above 7.
QString recurrenceTypeName(RecurrenceType type);
// The numbering of old files: 0..4 are Daily..Yearly, anything else None.
RecurrenceType recurrenceTypeFromLegacy(std::uint8_t legacyType);

class RecurrencePattern
{
public:
    static constexpr int staticTypeCode() { return 652; }

    RecurrenceType type() const { return m_type; }
    // Nothing when the type is unchanged; otherwise the type's data is cleared and the interval
    // becomes 1.
    void setType(RecurrenceType type);
    // setType of the legacy numbering.
    void setLegacyType(std::uint8_t legacyType);
    std::uint16_t getInterval() const { return m_interval; }

    void makeDaily(std::uint16_t interval);
    void makeWeekly(std::uint8_t days);
    // Weekly with these days; the interval stays.
    void setWeeklyDays(std::uint8_t days);
    // Sets or clears one day; another type first becomes Weekly with no days and interval 1.
    void setWeeklyDay(std::uint8_t dayBit, bool on);
    void makeMonthlyOnWeekDay(std::uint8_t weeks, std::uint8_t days);
    // Days in the low, weeks in the high byte; the interval stays.
    void setMonthlyOnWeekDay(std::uint16_t daysAndWeeks);
    // Set or clear one day, resp. week; another type first becomes MonthlyOnWeekDay with no
    // flags and interval 1.
    void setMonthlyDay(std::uint8_t dayBit, bool on);
    void setMonthlyWeek(std::uint8_t weekBit, bool on);
    // A day of 32 or more is stored as 0 (here and below).
    void makeMonthlyOnDate(std::uint8_t day);
    // MonthlyOnDate with the day; the interval stays.
    void setDayOfMonth(std::uint8_t day);
    void makeYearly();
    void makeYearlyOnDateOfMonths(std::uint16_t months, std::uint8_t day, std::uint16_t interval);
    // Type 6 (interval 1 when the type changes) with months and day.
    void setDateOfMonths(std::uint16_t months, std::uint8_t day);
    void makeYearlyOnWeekDaysOfMonths(std::uint16_t months, std::uint8_t days, std::uint8_t weeks,
                                      std::uint16_t interval);
    // Type 7 (interval 1 when the type changes) with months, days (low) and weeks (high byte).
    void setWeekDaysOfMonths(std::uint16_t months, std::uint16_t daysAndWeeks);

    // The data of the named type, 0 for a pattern of another type: days; days in the low and
    // weeks in the high byte; the day of month; months in bits 0-15 with the day (type 6) or the
    // days and weeks (type 7) above them.
    std::uint8_t getWeeklyDays() const;
    std::uint16_t getMonthlyWeekDays() const;
    std::uint8_t getDayOfMonth() const;
    std::uint32_t getDateOfMonths() const;
    std::uint32_t getWeekDaysOfMonths() const;
    // Days of a Weekly or MonthlyOnWeekDay pattern, weeks of a MonthlyOnWeekDay pattern, else 0.
    std::uint8_t getDayFlags() const;
    std::uint8_t getWeekFlags() const;
    // MonthlyOnWeekDay: replaces the days; Weekly: replaces the days; otherwise no change.
    void setDayFlags(std::uint8_t days);
    // Keeps the days of a MonthlyOnWeekDay pattern, replaces the weeks, makes it MonthlyOnWeekDay.
    void setWeekFlags(std::uint8_t weeks);

    bool isRecurring() const { return m_type != RecurrenceType::None; }
    // A non-zero interval, a known type and the data its type needs.
    bool isValid() const;
    // Whether the dates produced depend on the series' start date, not only on the data.
    bool dependsOnStartDate() const;

    // Whether date carries an occurrence of a series starting on start (dates before start are
    // not excluded here).
    bool occursOn(const QDate& date, const QDate& start) const;
    // The n-th occurrence strictly after (n > 0) or before (n < 0) date; date itself for n = 0
    // when it matches. None gives date for every n; null when nothing fits. Yearly on dates or
    // week days of months step only to the next occurrence (n = 1).
    QDate nthOccurrence(const QDate& date, const QDate& start, int n) const;

    bool operator==(const RecurrencePattern& other) const;
    bool operator!=(const RecurrencePattern& other) const { return !(*this == other); }

    // The record without its tags. Archives up to version 684 store no interval, except a
    // Daily pattern whose stored 0 reads as 1.
    void write(OutStream& out) const;
    void read(InStream& in);
    // The legacy record (tag 364 in archives up to version 583), without its tags.
    void writeLegacy(OutStream& out) const;
    void readLegacy(InStream& in);

private:
    // Stepping by type; start is valid where the type needs it.
    QDate stepDaily(const QDate& date, const QDate& start, int n) const;
    QDate stepWeekly(const QDate& date, const QDate& start, int n) const;
    QDate stepMonthly(const QDate& date, const QDate& start, int n) const;
    QDate stepYearly(const QDate& date, const QDate& start, int n) const;
    QDate nextInMonthsOfYear(const QDate& date, const QDate& start) const;
    void setTypeAndData(RecurrenceType type, std::uint32_t data);

    RecurrenceType m_type = RecurrenceType::None;
    std::uint16_t m_interval = 1;
    std::uint32_t m_data = 0;
};

} // namespace Scheduling
