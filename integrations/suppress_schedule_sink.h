// The schedule's on/off state as an interaction output: on suppresses the schedule, off resumes
// it.
#pragma once

#include "integrations/integration_sink.h"

class AbstractScheduleEngine;

class SuppressScheduleSink : public IntegrationSink
{
public:
    explicit SuppressScheduleSink(AbstractScheduleEngine& schedule);

    IntegrationValue currentValue(QStringList& log) override;
    void apply(const IntegrationValue& value, QStringList& log) override;

private:
    AbstractScheduleEngine& m_schedule;
};
