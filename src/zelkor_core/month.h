// The month as an 8-bit index (0 January to 11 December, 12 none), with its translated name and
// its length, beside the int forms in calendar.h and calendar_texts.h.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace Zelkor {

enum Month : std::uint8_t {
    January = 0,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
    NoMonth
};

// Translated afresh on every call (context "QObject"), so a language change shows at once;
// an empty string for NoMonth or any other value outside the year.
QString monthName(Month month);
// 28 to 31 days, 29 for February of a leap year; -1 for no month.
int daysInMonth(Month month, bool leapYear);
// Registers the meta-type under the name "Zelkor::Month"; safe to call any number of times.
void registerMonthMetaType();

} // namespace Zelkor

Q_DECLARE_METATYPE(Zelkor::Month)
