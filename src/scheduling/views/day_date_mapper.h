// One shown day.
#pragma once

#include "scheduling/views/complete_date_mapper.h"

namespace Scheduling {

class DayDateMapper : public CompleteDateMapper
{
public:
    QDate firstDate() const override { return m_date; }
    QDate lastDate() const override { return m_date; }
    QDate nextDate(const QDate& date) const override;
    int dayCount() const override { return 1; }
    bool contains(const QDate& date) const override;
    bool showDate(const QDate& date) override;
    std::optional<int> indexOf(const QDate& date) const override;

private:
    QDate m_date;
};

} // namespace Scheduling
