// A lifecycle or change request without an answer: start (0), stop (1), net-up (2) and
// net-down (3) with their flag, time-change (4) and apply-changes (5).
#pragma once

#include <QEvent>

#include <cstdint>

class IoMEvent : public QEvent
{
public:
    enum Kind : std::int32_t {
        Start = 0,
        Stop = 1,
        NetUp = 2,
        NetDown = 3,
        TimeChange = 4,
        ApplyChanges = 5,
    };

    IoMEvent(std::int32_t kind, bool flag = false);
    ~IoMEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::int32_t kind;
    bool flag;
};
