// Base of the mappers whose period is their whole shown range (a day, a week); other subsystems
// derive their own complete mappers from it.
#pragma once

#include "scheduling/views/date_mapper.h"

namespace Scheduling {

class CompleteDateMapper : public DateMapper
{
public:
    bool isInPeriod(const QDate& date) const override;
    bool showPeriodOf(const QDate& date) override;
};

} // namespace Scheduling
