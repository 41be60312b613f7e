// Shows a simulated touch device's QML scene in a plain widget at the device's physical size on
// the user's monitor: the scene renders off screen (OffscreenDeviceWindowDriver), each frame is
// painted scaled to the widget, and mouse, wheel and focus input go to the scene. A physical
// size that leaves its window no room on the monitor is scaled down until the window fits.
// Moving to a monitor of another resolution resizes the view once its window fits there or is
// released. The station simulation window holds one.
#pragma once

#include "models/device_screen_properties.h"

#include "model/interface/touch_types.h"

#include <QEvent>
#include <QImage>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class OffscreenDeviceWindowDriver;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QScreen;

class DeviceSimulationView : public QWidget
{
    Q_OBJECT

public:
    enum Status { Null = 0, Ready = 1, Loading = 2, Error = 3 };
    Q_ENUM(Status)

    explicit DeviceSimulationView(QWidget* parent = nullptr);
    ~DeviceSimulationView() override;

    QQmlEngine* engine() const { return m_engine.get(); }
    QQuickItem* rootItem() const { return m_rootItem.get(); }
    OffscreenDeviceWindowDriver* driver() const { return m_driver.get(); }
    void setSource(const QUrl& source);
    void setDevice(const DeviceScreenProperties& device, Touch::Orientation orientation);
    void setOrientation(Touch::Orientation orientation);
    Touch::Orientation orientation() const { return m_orientation; }
    // The room the view's window takes around the view (tool bar, window frame); the view keeps
    // the rest of a monitor's available area for itself. Empty at first.
    void setSurroundings(const QSize& surroundings);
    // The view's size on that monitor: the physical size, scaled down to leave the surroundings
    // room; none without a monitor.
    std::optional<QSize> targetSizeFor(const QScreen* screen) const;
    Status status() const;
    // The last rendered scene scaled to the view on the GPU; read back when the scene changed.
    const QImage& frame() const;

signals:
    void statusChanged(DeviceSimulationView::Status status);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Lets the tests stand in for a move between monitors of different resolution.
    friend struct DeviceSimulationViewProbe;

    void continueLoading();
    void grabFrame();
    void updatePhysicalSize(const QSize& renderSize);
    QSize sizeOn(const QScreen* screen, const QSize& renderSize) const;
    void onScreenChanged(QScreen* screen);
    void onWindowMoved();
    void onWindowReleased();
    void applyPendingSize();
    QPointF toScene(const QPointF& position) const;
    void forwardMouse(QMouseEvent* event, QEvent::Type type);

    mutable QImage m_frame;
    mutable bool m_frameStale = false;
    Touch::Orientation m_orientation = Touch::Orientation::Unspecified;
    double m_diagonalInches = 0;
    QSize m_fixedSize = QSize(-1, -1);
    QSize m_surroundings = QSize(0, 0);
    std::optional<QSize> m_pendingSize;
    std::optional<QRect> m_newScreenGeometry;
    QUrl m_source;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_rootItem;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<OffscreenDeviceWindowDriver> m_driver;
    bool m_watchingWindow = false;
};
