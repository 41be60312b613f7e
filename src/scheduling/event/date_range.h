// An inclusive range of days, as a series' exceptions store them. Ranges order by their first
// day, then by their last.
#pragma once

#include <QDate>
#include <QLocale>
#include <QMetaType>
#include <QString>

#include <vector>

class InStream;
class OutStream;

namespace Scheduling {

struct DateRange
{
    static constexpr int staticTypeCode() { return 518; }

    DateRange() = default;
    DateRange(const QDate& first, const QDate& last) : first(first), last(last) {}

    // Both dates valid and last not before first.
    bool isValid() const;
    bool contains(const QDate& date) const;
    // The two dates in the system locale's format, joined by "-".
    QString toString(QLocale::FormatType format) const;

    bool operator<(const DateRange& other) const;
    bool operator==(const DateRange& other) const
    {
        return first == other.first && last == other.last;
    }
    bool operator!=(const DateRange& other) const { return !(*this == other); }

    // The two dates, without tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    QDate first;
    QDate last;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::DateRange)
Q_DECLARE_METATYPE(std::vector<Scheduling::DateRange>)
