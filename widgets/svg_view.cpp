#include "widgets/svg_view.h"

#include <QPainter>

#include <cmath>
#include <limits>

SvgView::SvgView(QWidget* parent) : QWidget(parent) {}

void SvgView::load(const QString& path)
{
    if (m_renderer.load(path))
        renderPixmap();
    else
        m_pixmap = QPixmap();
    updateGeometry();
    update();
}

void SvgView::resizeEvent(QResizeEvent*)
{
    renderPixmap();
}

void SvgView::renderPixmap()
{
    if (!m_renderer.isValid())
        return;
    const double ratio = devicePixelRatioF();
    const QSize picture = m_renderer.defaultSize();
    const double a = picture.width();
    const double b = picture.height();
    const double w = width();
    const double h = height();
    // An empty widget or a picture without extent has nothing to show (and nothing to divide by).
    if (a <= 0 || b <= 0 || w <= 0 || h <= 0 || h > std::numeric_limits<int>::max()) {
        m_pixmap = QPixmap();
        return;
    }
    const double scale = (w / h > a / b) ? h / b : w / a;
    const long fittedWidth = std::lround(a * scale);
    const long fittedHeight = std::lround(b * scale);
    const int pixelWidth = int(std::lround(fittedWidth * ratio));
    const int pixelHeight = int(std::lround(fittedHeight * ratio));
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        m_pixmap = QPixmap();
        return;
    }
    QPixmap pixmap(pixelWidth, pixelHeight);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        m_renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    m_pixmap = pixmap;
}

void SvgView::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    const double ratio = m_pixmap.devicePixelRatio();
    const double targetWidth = m_pixmap.width() / ratio;
    const double targetHeight = m_pixmap.height() / ratio;
    QPainter painter(this);
    painter.drawPixmap(QRectF((width() - targetWidth) * 0.5, (height() - targetHeight) * 0.5,
                              targetWidth, targetHeight),
                       m_pixmap, QRectF(m_pixmap.rect()));
}
