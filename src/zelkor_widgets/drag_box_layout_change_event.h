// Tells a widget of a DragBoxLayout that the user picked it up (0) or released it (1); the
// widget may then show a lifted look.
#pragma once

#include <QEvent>

class DragBoxLayoutChangeEvent : public QEvent
{
public:
    enum Change { PickedUp = 0, Released = 1 };

    explicit DragBoxLayoutChangeEvent(int change);

    // Registered with Qt at first use.
    static QEvent::Type eventType();

    int change() const { return m_change; }

private:
    int m_change;
};
