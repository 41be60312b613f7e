// A month of a year: the month index (0 January to 11 December) and the year.
#pragma once

#include <QDate>

#include <cstdint>

class YearMonth
{
public:
    YearMonth() = default;
    YearMonth(std::uint8_t month, std::int32_t year) : month(month), year(year) {}

    QDate firstDay() const;
    bool isValid() const;
    // The month n months later (earlier for negative n); the year follows across year ends.
    YearMonth plusMonths(int n) const;

    bool operator==(const YearMonth& other) const
    {
        return month == other.month && year == other.year;
    }
    bool operator!=(const YearMonth& other) const { return !(*this == other); }

    std::uint8_t month = 12;
    std::int32_t year = 0;
};
