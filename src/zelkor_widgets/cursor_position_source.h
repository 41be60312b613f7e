// Where the kit reads the pointer's global position from when no event carries it (timer ticks
// of auto-scrolling, refreshing a drag after scrolling). The real pointer by default; a test
// installs its own function to drive ticks without moving the system pointer.
#pragma once

#include <QPoint>

#include <functional>

class CursorPositionSource
{
public:
    using Function = std::function<QPoint()>;

    // The global pointer position.
    static QPoint position();
    // An empty function restores the real pointer.
    static void setFunction(Function function);

private:
    static Function& function();
};
