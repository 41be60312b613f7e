// The seven days of the locale week (the default QLocale's first day, read at every call).
#pragma once

#include "scheduling/views/complete_date_mapper.h"

namespace Scheduling {

class FullWeekDateMapper : public CompleteDateMapper
{
public:
    QDate firstDate() const override { return m_first; }
    QDate lastDate() const override;
    QDate nextDate(const QDate& date) const override;
    int dayCount() const override { return 7; }
    bool contains(const QDate& date) const override;
    bool showDate(const QDate& date) override;
    std::optional<int> indexOf(const QDate& date) const override;

    // The first day of the default locale's week that holds date; null for an invalid date.
    static QDate startOfLocaleWeek(const QDate& date);

private:
    QDate m_first;
};

} // namespace Scheduling
