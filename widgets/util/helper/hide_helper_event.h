// Posted to the application object when a helper is hidden; the application then enables the
// main window's controls again.
#pragma once

#include <QEvent>

class HideHelperEvent : public QEvent
{
public:
    HideHelperEvent();
    // Registered on first use.
    static QEvent::Type type();
};
