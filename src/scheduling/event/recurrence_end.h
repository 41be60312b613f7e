// When the repetition of a scheduled event stops: on an inclusive until-date, after a number of
// occurrences, or never.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

namespace Scheduling {

enum class RecurrenceEndType : std::uint8_t { Date = 0, Count = 1, Forever = 2 };

// "Date", "Number of times", "Recur forever"; empty for other values.
QString recurrenceEndTypeName(RecurrenceEndType type);

class RecurrenceEnd
{
public:
    // Forever, count -1.
    RecurrenceEnd() = default;

    RecurrenceEndType getType() const { return m_type; }
    // Nothing when unchanged; else the value is reset (count -1, a null date).
    void setType(RecurrenceEndType type);
    void clearValue();

    // Null unless a Date end.
    QDate getEndDate() const;
    void setEndDate(const QDate& date);
    // -1 unless a Count end.
    std::int32_t getCount() const;
    void setCount(std::int32_t count);
    // The value is kept.
    void setForever() { m_type = RecurrenceEndType::Forever; }

    // Date: a valid until-date; Count: neither 0 nor -1; Forever: true.
    bool isValid() const;

    bool operator==(const RecurrenceEnd& other) const;
    bool operator!=(const RecurrenceEnd& other) const { return !(*this == other); }

private:
    RecurrenceEndType m_type = RecurrenceEndType::Forever;
    QDate m_date;
    std::int32_t m_count = -1;
};

} // namespace Scheduling
