#include "zelkor_core/year_month.h"

#include "zelkor_core/calendar.h"

QDate YearMonth::firstDay() const
{
    return firstOfMonth(month, year);
}

bool YearMonth::isValid() const
{
    return month <= 11 && year != 0;
}

YearMonth YearMonth::plusMonths(int n) const
{
    if (month > 11)
        return *this;
    const long long total = static_cast<long long>(month) + n;
    // Floor division, so that January minus twelve months is January of the year before.
    const long long years = total >= 0 ? total / 12 : -((-total + 11) / 12);
    return YearMonth(static_cast<std::uint8_t>(addMonthsToIndex(month, n)),
                     static_cast<std::int32_t>(year + years));
}
