#include "widgets/stations/device_simulation_view.h"

#include "widgets/stations/offscreen_device_window_driver.h"
#include "widgets/stations/physical_view_size.h"

#include "touch/station_orientation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>

DeviceSimulationView::DeviceSimulationView(QWidget* parent)
    : QWidget(parent), m_engine(std::make_unique<QQmlEngine>()),
      m_driver(std::make_unique<OffscreenDeviceWindowDriver>(this))
{
    qRegisterMetaType<DeviceSimulationView::Status>("DeviceSimulationView::Status");
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    m_driver->initialise(m_engine.get());
    connect(m_driver.get(), &OffscreenDeviceWindowDriver::frameReady, this,
            &DeviceSimulationView::grabFrame);
}

DeviceSimulationView::~DeviceSimulationView()
{
    m_driver.reset();
    m_component.reset();
    m_rootItem.reset();
    m_engine.reset();
}

void DeviceSimulationView::setSource(const QUrl& source)
{
    m_source = source;
    m_rootItem.reset();
    m_component.reset();
    if (source.isEmpty())
        return;
    m_component = std::make_unique<QQmlComponent>(m_engine.get(), source);
    if (m_component->isLoading())
        connect(m_component.get(), &QQmlComponent::statusChanged, this, [this] {
            disconnect(m_component.get(), &QQmlComponent::statusChanged, this, nullptr);
            continueLoading();
        });
    else
        continueLoading();
}

void DeviceSimulationView::continueLoading()
{
    if (!m_component->isError()) {
        std::unique_ptr<QObject> object(m_component->create());
        if (!m_component->isError()) {
            if (auto* item = qobject_cast<QQuickItem*>(object.get())) {
                object.release();
                m_rootItem.reset(item);
                m_driver->setRootItem(item);
            }
            emit statusChanged(status());
            return;
        }
    }
    for (const QQmlError& error : m_component->errors()) {
        const QByteArray file = error.url().toString().toLatin1();
        QMessageLogger(file.constData(), error.line(), nullptr, "default")
            .warning("%s", qPrintable(error.toString()));
    }
    emit statusChanged(status());
}

DeviceSimulationView::Status DeviceSimulationView::status() const
{
    if (!m_component)
        return Null;
    if (m_component->isReady() && !m_rootItem)
        return Error;
    return Status(m_component->status());
}

void DeviceSimulationView::setDevice(const DeviceScreenProperties& device,
                                     Touch::Orientation orientation)
{
    m_orientation = orientation;
    m_diagonalInches = device.diagonal;
    const QSize renderSize = Touch::orientedSize(device.size, orientation);
    m_driver->setRenderSize(renderSize);
    m_driver->setDevicePixelRatio(device.pixelRatio);
    updatePhysicalSize(renderSize);
}

void DeviceSimulationView::setOrientation(Touch::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    const QSize renderSize = Touch::orientedSize(m_driver->renderSize(), orientation);
    m_driver->setRenderSize(renderSize);
    updatePhysicalSize(renderSize);
}

// The rendered scene is read back only when the view paints it or someone asks for the frame,
// so renders between two paints cost no read-back.
void DeviceSimulationView::grabFrame()
{
    m_frameStale = true;
    update();
}

const QImage& DeviceSimulationView::frame() const
{
    if (m_frameStale && isVisible() && m_driver->hasFrame()) {
        m_frameStale = false;
        m_frame = m_driver->grabFramebuffer(m_fixedSize.isValid() ? m_fixedSize : size());
    }
    return m_frame;
}

void DeviceSimulationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frame());
}

void DeviceSimulationView::setSurroundings(const QSize& surroundings)
{
    if (surroundings == m_surroundings)
        return;
    m_surroundings = surroundings;
    updatePhysicalSize(m_driver->renderSize());
}

QSize DeviceSimulationView::sizeOn(const QScreen* screen, const QSize& renderSize) const
{
    const QSize physical =
        physicalViewSize(renderSize, m_diagonalInches, screen->physicalDotsPerInch());
    return fittedViewSize(physical, screen->availableGeometry().size() - m_surroundings);
}

std::optional<QSize> DeviceSimulationView::targetSizeFor(const QScreen* screen) const
{
    if (!screen)
        return std::nullopt;
    return sizeOn(screen, Touch::orientedSize(m_driver->renderSize(), m_orientation));
}

void DeviceSimulationView::updatePhysicalSize(const QSize& renderSize)
{
    const QWindow* top = window()->windowHandle();
    if (!top || !top->screen())
        return;
    const QSize target = sizeOn(top->screen(), renderSize);
    if (target == m_fixedSize)
        return;
    m_fixedSize = target;
    setFixedSize(target);
    grabFrame();
}

void DeviceSimulationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_fixedSize.width() >= 0 && m_fixedSize.height() >= 0)
        grabFrame();
    else
        updatePhysicalSize(m_driver->renderSize());
}

void DeviceSimulationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_driver->window()->openglContext())
        m_driver->ensureContext();
    grabFrame();
}

bool DeviceSimulationView::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && !m_watchingWindow) {
        if (QWindow* top = window()->windowHandle()) {
            m_watchingWindow = true;
            connect(top, &QWindow::screenChanged, this, &DeviceSimulationView::onScreenChanged);
            connect(top, &QWindow::xChanged, this, &DeviceSimulationView::onWindowMoved);
            connect(top, &QWindow::yChanged, this, &DeviceSimulationView::onWindowMoved);
            top->installEventFilter(this);
        }
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool DeviceSimulationView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::NonClientAreaMouseButtonRelease ||
        event->type() == QEvent::KeyRelease)
        onWindowReleased();
    return QWidget::eventFilter(watched, event);
}

void DeviceSimulationView::onScreenChanged(QScreen* screen)
{
    if (!screen)
        return;
    m_newScreenGeometry = screen->geometry();
    if (!isVisible()) {
        if (m_fixedSize.isValid())
            setFixedSize(m_fixedSize);
        return;
    }
    const std::optional<QSize> target = targetSizeFor(screen);
    if (!target)
        return;
    if (m_pendingSize) {
        if (*target != m_fixedSize) {
            m_pendingSize = target;
        } else {
            m_pendingSize.reset();
            m_newScreenGeometry.reset();
        }
    } else if (*target != m_fixedSize) {
        m_pendingSize = target;
    }
}

void DeviceSimulationView::onWindowMoved()
{
    const QWindow* top = window()->windowHandle();
    if (!m_pendingSize || !m_newScreenGeometry || !top)
        return;
    const QRect frame = top->frameGeometry();
    const QSize growth = *m_pendingSize - m_fixedSize;
    const QRect grown = frame.adjusted(0, 0, growth.width(), growth.height());
    if (m_newScreenGeometry->contains(frame) && m_newScreenGeometry->contains(grown))
        applyPendingSize();
}

void DeviceSimulationView::onWindowReleased()
{
    QWindow* top = window()->windowHandle();
    if (!m_pendingSize || !top)
        return;
    if (m_newScreenGeometry && m_pendingSize->width() > m_fixedSize.width()) {
        const QSize growth = *m_pendingSize - m_fixedSize;
        const QRect grown = top->frameGeometry().adjusted(0, 0, growth.width(), growth.height());
        if (!m_newScreenGeometry->contains(grown)) {
            const int outsideX = std::max(0, grown.right() - m_newScreenGeometry->right());
            const int outsideY = std::max(0, grown.bottom() - m_newScreenGeometry->bottom());
            const QSignalBlocker blocker(top);
            top->setPosition(top->position() - QPoint(outsideX, outsideY));
        }
    }
    applyPendingSize();
}

void DeviceSimulationView::applyPendingSize()
{
    if (!m_pendingSize)
        return;
    m_fixedSize = *m_pendingSize;
    m_pendingSize.reset();
    m_newScreenGeometry.reset();
    setFixedSize(m_fixedSize);
    grabFrame();
}

QPointF DeviceSimulationView::toScene(const QPointF& position) const
{
    const QSize render = m_driver->renderSize();
    const QSize shown = m_fixedSize.isValid() && !m_fixedSize.isEmpty() ? m_fixedSize : size();
    if (shown.isEmpty())
        return position;
    return QPointF(render.width() * position.x() / shown.width(),
                   render.height() * position.y() / shown.height());
}

void DeviceSimulationView::forwardMouse(QMouseEvent* event, QEvent::Type type)
{
    const QPointF scene = toScene(event->localPos());
    QMouseEvent forwarded(type, scene, scene, event->screenPos(), event->button(), event->buttons(),
                          event->modifiers(), event->source());
    m_driver->sendEvent(&forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void DeviceSimulationView::mousePressEvent(QMouseEvent* event)
{
    forwardMouse(event, QEvent::MouseButtonPress);
}

void DeviceSimulationView::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouse(event, QEvent::MouseButtonRelease);
}

void DeviceSimulationView::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouse(event, QEvent::MouseMove);
}

void DeviceSimulationView::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardMouse(event, QEvent::MouseButtonPress);
    forwardMouse(event, QEvent::MouseButtonDblClick);
}

void DeviceSimulationView::wheelEvent(QWheelEvent* event)
{
    const QPointF scene = toScene(event->position());
    QWheelEvent forwarded(scene, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                          event->source());
    m_driver->sendEvent(&forwarded);
}

void DeviceSimulationView::focusInEvent(QFocusEvent* event)
{
    m_driver->sendEvent(event);
}

void DeviceSimulationView::focusOutEvent(QFocusEvent* event)
{
    m_driver->sendEvent(event);
}
