#include "widgets/stations/offscreen_device_window_driver.h"

#include "widgets/stations/framebuffer_downscaler.h"
#include "widgets/stations/offscreen_device_window_render_control.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/debug_print.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// Equal within 1e-12, absolutely or relative to the larger magnitude.
bool sceneSideEqual(double a, double b)
{
    const double difference = std::abs(a - b);
    return difference <= 1e-12 || difference <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

} // namespace

OffscreenDeviceWindowDriver::OffscreenDeviceWindowDriver(QWidget* widget, QObject* parent)
    : QObject(parent), m_widget(widget),
      m_renderControl(std::make_unique<OffscreenDeviceWindowRenderControl>(widget)),
      m_window(std::make_unique<QQuickWindow>(m_renderControl.get()))
{
}

OffscreenDeviceWindowDriver::~OffscreenDeviceWindowDriver()
{
    if (m_context && m_surface)
        m_context->makeCurrent(m_surface.get());
    m_renderControl.reset();
    m_window.reset();
    m_downscaler.reset();
    m_framebuffer.reset();
    if (m_context)
        m_context->doneCurrent();
}

void OffscreenDeviceWindowDriver::initialise(QQmlEngine* engine)
{
    if (!engine->incubationController())
        engine->setIncubationController(m_window->incubationController());
    connect(m_window.get(), &QQuickWindow::sceneGraphInitialized, this,
            &OffscreenDeviceWindowDriver::createFramebuffer);
    connect(m_window.get(), &QQuickWindow::sceneGraphInvalidated, this, [this] {
        m_downscaler.reset();
        m_framebuffer.reset();
        m_frameRendered = false;
    });
    connect(m_renderControl.get(), &QQuickRenderControl::renderRequested, this,
            &OffscreenDeviceWindowDriver::requestRender);
    connect(m_renderControl.get(), &QQuickRenderControl::sceneChanged, this,
            &OffscreenDeviceWindowDriver::requestRender);
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(5);
    connect(&m_renderTimer, &QTimer::timeout, this, &OffscreenDeviceWindowDriver::render);
}

void OffscreenDeviceWindowDriver::setRootItem(QQuickItem* item)
{
    m_rootItem = item;
    if (item) {
        item->setParentItem(m_window->contentItem());
        fitScene();
    }
}

void OffscreenDeviceWindowDriver::setRenderSize(const QSize& size)
{
    if (m_renderSize && *m_renderSize == size)
        return;
    m_renderSize = size;
    updateRenderTarget();
}

void OffscreenDeviceWindowDriver::setDevicePixelRatio(double ratio)
{
    if (m_devicePixelRatio && *m_devicePixelRatio == ratio)
        return;
    m_devicePixelRatio = ratio;
    updateRenderTarget();
}

QSize OffscreenDeviceWindowDriver::renderSize() const
{
    return m_renderSize ? *m_renderSize : m_widget->size();
}

double OffscreenDeviceWindowDriver::devicePixelRatio() const
{
    if (m_devicePixelRatio)
        return *m_devicePixelRatio;
    const QWindow* top = m_widget->window()->windowHandle();
    return top && top->screen() ? top->screen()->devicePixelRatio() : 1.0;
}

bool OffscreenDeviceWindowDriver::ensureContext()
{
    const bool windowHadContext = m_window->openglContext() != nullptr;
    if (!m_context) {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(m_window->requestedFormat());
        if (!context->create())
            return false;
        m_context = std::move(context);
        m_surface = std::make_unique<QOffscreenSurface>();
        m_surface->setFormat(m_context->format());
        m_surface->create();
    }
    if (!m_context->makeCurrent(m_surface.get()))
        return false;
    if (!windowHadContext)
        m_renderControl->initialize(m_context.get());
    return true;
}

void OffscreenDeviceWindowDriver::sendEvent(QEvent* event)
{
    QCoreApplication::sendEvent(m_window.get(), event);
}

void OffscreenDeviceWindowDriver::requestRender()
{
    if (!m_renderTimer.isActive())
        m_renderTimer.start();
}

void OffscreenDeviceWindowDriver::render()
{
    if (!m_window->openglContext()) {
        _gDebugPrint("OffscreenDeviceWindowDriver: Attempting to render scene with no context");
        return;
    }
    ZELKOR_ASSERT(m_surface && m_context);
    if (!m_framebuffer || !m_context->makeCurrent(m_surface.get()))
        return;
    m_renderControl->polishItems();
    m_renderControl->sync();
    m_renderControl->render();
    m_window->resetOpenGLState();
    m_context->functions()->glFlush();
    m_frameRendered = true;
    emit frameReady();
}

QImage OffscreenDeviceWindowDriver::grabFramebuffer() const
{
    // Another view's context may be current: the framebuffer belongs to this one.
    if (!hasFrame() || !m_context || !m_context->makeCurrent(m_surface.get()))
        return QImage();
    return m_framebuffer->toImage();
}

QImage OffscreenDeviceWindowDriver::grabFramebuffer(const QSize& size)
{
    if (size.isEmpty() || !hasFrame() || !m_context || !m_context->makeCurrent(m_surface.get()))
        return QImage();
    if (size == m_framebuffer->size())
        return m_framebuffer->toImage();
    if (!m_downscaler)
        m_downscaler = std::make_unique<FramebufferDownscaler>();
    const QImage image = m_downscaler->scaled(*m_framebuffer, size);
    m_window->resetOpenGLState();
    if (!image.isNull())
        return image;
    return m_framebuffer->toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void OffscreenDeviceWindowDriver::createFramebuffer()
{
    const QSize size = renderSize();
    if (size.width() < 1 || size.height() < 1 || !m_context ||
        !m_context->makeCurrent(m_surface.get()))
        return;
    const double ratio = devicePixelRatio();
    const QSize pixels(int(std::lround(size.width() * ratio)),
                       int(std::lround(size.height() * ratio)));
    if (!m_framebuffer || m_framebuffer->size() != pixels) {
        m_framebuffer = std::make_unique<QOpenGLFramebufferObject>(
            pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
        m_frameRendered = false;
    }
    m_window->setRenderTarget(m_framebuffer.get());
}

void OffscreenDeviceWindowDriver::updateRenderTarget()
{
    if (m_context && m_context->makeCurrent(m_surface.get())) {
        // Recreated only when the pixel size differs.
        createFramebuffer();
        m_context->doneCurrent();
    }
    if (m_rootItem) {
        fitScene();
        render();
    }
}

void OffscreenDeviceWindowDriver::fitScene()
{
    if (!m_rootItem)
        return;
    const QSize size = renderSize();
    const bool widthDiffers = !sceneSideEqual(size.width(), m_rootItem->width());
    const bool heightDiffers = !sceneSideEqual(size.height(), m_rootItem->height());
    if (widthDiffers && heightDiffers) {
        m_window->resize(size);
        m_window->contentItem()->setSize(size);
        m_rootItem->setSize(size);
    } else if (widthDiffers) {
        m_window->contentItem()->setWidth(size.width());
        m_rootItem->setWidth(size.width());
    } else if (heightDiffers) {
        m_window->contentItem()->setHeight(size.height());
        m_rootItem->setHeight(size.height());
    }
}
