// A mouse move with no button held, sent straight to a widget at a point of its own.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void moveMouse(QWidget* widget, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
