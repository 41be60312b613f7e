#include "widgets/resize_cursor.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QSvgRenderer>

// Resource initialisers live in the global namespace.
static void initCursorResources()
{
    Q_INIT_RESOURCE(tovik_cursors);
}

ResizeCursor::ResizeCursor()
{
    static const bool registered = (initCursorResources(), true);
    Q_UNUSED(registered);
    const int side = int(scaledPixels(24.0));
    m_pixmap = QPixmap(side, side);
    m_pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/cursors/resize_cursor.svg"));
    QPainter painter(&m_pixmap);
    renderer.render(&painter, QRectF(0, 0, side, side));
}

void ResizeCursor::paint(QPainter& painter) const
{
    if (!m_visible)
        return;
    const QTransform transform = painter.transform();
    const QPainter::RenderHints hints = painter.renderHints();
    painter.translate(m_position);
    painter.rotate(m_angle);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double d = scaledPixels(m_size / m_scale);
    const int from = qRound(-d / 2);
    const int to = qRound(d / 2);
    painter.drawPixmap(QRect(from, from, to - from, to - from), m_pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          hints.testFlag(QPainter::SmoothPixmapTransform));
    painter.setTransform(transform);
}

QRectF ResizeCursor::boundingRect() const
{
    const double e = scaledPixels((m_size + 1) / m_scale);
    return QRectF(m_position.x() - e / 2, m_position.y() - e / 2, e, e);
}
