// Renders a simulated device's QML scene off screen: a QQuickWindow on a render control draws
// into an OpenGL framebuffer at the device's render size and pixel ratio. Changes within 5 ms
// make one frame; frameReady() follows each. The device simulation view shows the frames and
// sends its input here.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <memory>
#include <optional>

class FramebufferDownscaler;
class OffscreenDeviceWindowRenderControl;
class QEvent;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QWidget;

class OffscreenDeviceWindowDriver : public QObject
{
    Q_OBJECT

public:
    // The widget shows the output; it is not owned.
    explicit OffscreenDeviceWindowDriver(QWidget* widget, QObject* parent = nullptr);
    ~OffscreenDeviceWindowDriver() override;

    void initialise(QQmlEngine* engine);
    // The item is not owned; it is shown in the window's content item.
    void setRootItem(QQuickItem* item);
    void setRenderSize(const QSize& size);
    void setDevicePixelRatio(double ratio);
    QSize renderSize() const;
    double devicePixelRatio() const;
    // Creates the OpenGL context and its surface when missing; false when none can be made.
    bool ensureContext();
    void sendEvent(QEvent* event);
    QOpenGLFramebufferObject* framebuffer() const { return m_framebuffer.get(); }
    // True once a frame has been rendered into the current framebuffer (a new one holds no
    // picture until the next render).
    bool hasFrame() const { return m_framebuffer && m_frameRendered; }
    // The last rendered frame, read back in this driver's context; null until there is one.
    QImage grabFramebuffer() const;
    // The last rendered frame at size: averaged down on the GPU so only the small picture is read
    // back (scaled smoothly on the CPU where the context cannot); null until there is one.
    QImage grabFramebuffer(const QSize& size);
    QQuickWindow* window() const { return m_window.get(); }
    // Renders at once (the timer calls it 5 ms after the first change).
    void render();

signals:
    void frameReady();

private:
    void requestRender();
    void createFramebuffer();
    void updateRenderTarget();
    void fitScene();

    std::optional<double> m_devicePixelRatio;
    std::optional<QSize> m_renderSize;
    QWidget* m_widget;
    QPointer<QQuickItem> m_rootItem;
    std::unique_ptr<OffscreenDeviceWindowRenderControl> m_renderControl;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::unique_ptr<FramebufferDownscaler> m_downscaler;
    bool m_frameRendered = false;
    QTimer m_renderTimer;
};
