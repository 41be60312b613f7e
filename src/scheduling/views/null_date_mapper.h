// A mapper that shows no days; every answer is a null date, 0, false or empty.
#pragma once

#include "scheduling/views/date_mapper.h"

namespace Scheduling {

class NullDateMapper : public DateMapper
{
public:
    QDate firstDate() const override { return QDate(); }
    QDate lastDate() const override { return QDate(); }
    QDate nextDate(const QDate&) const override { return QDate(); }
    int dayCount() const override { return 0; }
    bool contains(const QDate&) const override { return false; }
    bool showDate(const QDate&) override { return false; }
    bool isInPeriod(const QDate&) const override { return false; }
    bool showPeriodOf(const QDate&) override { return false; }
    std::optional<int> indexOf(const QDate&) const override { return std::nullopt; }
};

} // namespace Scheduling
