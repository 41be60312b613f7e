// Checks that one tag start precedes another (the day-or-night set's Daytime before its
// Night-time). It stores both starts without judging until it is armed by validate; from then on
// every new start is judged at once and reported through validityChanged.
#pragma once

#include "commands/operations/time_id.h"

#include <QMetaType>
#include <QObject>

Q_DECLARE_METATYPE(TovikOperations::TimeId)

class EndTimeAfterStartTimeValidator : public QObject
{
    Q_OBJECT
public:
    explicit EndTimeAfterStartTimeValidator(QObject* parent = nullptr);

    void setStartTime(const TovikOperations::TimeId& start);
    void setEndTime(const TovikOperations::TimeId& end);
    // Arms the validator and judges the two starts.
    void validate();
    bool isValid() const { return m_valid; }
    bool isArmed() const { return m_armed; }

signals:
    void validityChanged();

private:
    void judge();

    TovikOperations::TimeId m_start;
    TovikOperations::TimeId m_end;
    bool m_armed = false;
    bool m_valid = true;
};
