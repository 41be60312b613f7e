#include "helpers/configure_tags/end_time_after_start_time_validator.h"

EndTimeAfterStartTimeValidator::EndTimeAfterStartTimeValidator(QObject* parent) : QObject(parent) {}

void EndTimeAfterStartTimeValidator::setStartTime(const TovikOperations::TimeId& start)
{
    m_start = start;
    if (m_armed)
        judge();
}

void EndTimeAfterStartTimeValidator::setEndTime(const TovikOperations::TimeId& end)
{
    m_end = end;
    if (m_armed)
        judge();
}

void EndTimeAfterStartTimeValidator::validate()
{
    m_armed = true;
    judge();
}

void EndTimeAfterStartTimeValidator::judge()
{
    m_valid = m_start < m_end;
    emit validityChanged();
}
