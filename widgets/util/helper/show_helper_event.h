// Posted to the application object when a helper is shown; the application then disables the
// main window's own controls.
#pragma once

#include <QEvent>

class ShowHelperEvent : public QEvent
{
public:
    ShowHelperEvent();
    // Registered on first use.
    static QEvent::Type type();
};
