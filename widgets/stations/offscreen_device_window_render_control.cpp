#include "widgets/stations/offscreen_device_window_render_control.h"

#include <QWidget>
#include <QWindow>

OffscreenDeviceWindowRenderControl::OffscreenDeviceWindowRenderControl(QWidget* widget,
                                                                       QObject* parent)
    : QQuickRenderControl(parent), m_widget(widget)
{
}

QWindow* OffscreenDeviceWindowRenderControl::renderWindow(QPoint* offset)
{
    QWidget* top = m_widget->window();
    if (offset)
        *offset = m_widget->mapTo(top, QPoint());
    return top->windowHandle();
}
