// The render control of a simulated device's off-screen scene: it names the real window that
// shows the widget, and the widget's place in it, so the scene knows where it is shown.
#pragma once

#include <QQuickRenderControl>

class QWidget;

class OffscreenDeviceWindowRenderControl : public QQuickRenderControl
{
    Q_OBJECT

public:
    // The widget is not owned.
    explicit OffscreenDeviceWindowRenderControl(QWidget* widget, QObject* parent = nullptr);

    QWindow* renderWindow(QPoint* offset) override;

private:
    QWidget* m_widget;
};
