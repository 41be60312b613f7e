// How dates and times are shown to the project's users and on its touch devices: a 12-hour clock
// or not, and the date format ("dd/MM/yyyy" or "MM/dd/yyyy"). Stored inside block 523 as a bool
// and a QString.
#pragma once

#include <QLocale>
#include <QString>

class InStream;
class OutStream;

class LocaleData
{
public:
    static constexpr int staticTypeCode() { return 523; }

    // The locale's short formats decide: a time format with "AP" is a 12-hour clock; a date
    // format with "D/M" is day first. Both searches ignore case.
    static LocaleData fromSystemLocale(const QLocale& locale = QLocale());
    static LocaleData fromFormats(const QString& shortDateFormat, const QString& shortTimeFormat);

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator!=(const LocaleData& other) const
    {
        return use12HourClock != other.use12HourClock || dateFormat != other.dateFormat;
    }
    bool operator==(const LocaleData& other) const { return !(*this != other); }

    bool use12HourClock = false;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
};
