// The schedule's on/off state as an interaction input: the schedule reports its suppressed flag
// whenever it changes.
#pragma once

#include "integrations/cached_value_integration_source.h"

class SuppressScheduleSource : public CachedValueIntegrationSource<bool>
{
public:
    SuppressScheduleSource();

    void describe(bool suppressed, QStringList& log) override;
    IntegrationValue makeValue(bool suppressed) override;
};
