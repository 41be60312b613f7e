// Keeping windows on the screens: a saved window geometry may lie on a screen that is gone, and a
// default size may be larger than the screen. The main window and dialogs place themselves
// with these before they are shown. The forms over a list of rectangles are pure; the QRect&
// forms ask the screens of the running application.
#pragma once

#include <QRect>
#include <QVector>

class QWidget;

// The rectangle unchanged when it intersects one of the available geometries; otherwise moved,
// keeping its size, so that its centre is the centre of `primary`. Unchanged without screens.
QRect ensureRectOnScreen(const QRect& rect, const QVector<QRect>& available, const QRect& primary);

// The rectangle no larger than `available` in either direction, centred on it.
QRect centerRectOnScreen(const QRect& rect, const QRect& available);

// The same on the application's screens (available geometries; the primary screen's centre).
void ensureRectOnScreen(QRect& rect);
// Centred on the widget's screen, or on the primary screen when the widget is null.
void centerRectOnScreen(QRect& rect, QWidget* widget);
