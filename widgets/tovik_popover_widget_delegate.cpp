#include "widgets/tovik_popover_widget_delegate.h"

#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QPalette>

namespace {

int popoverArrowDepth()
{
    return scaledPixels(16);
}

} // namespace

TovikPopoverWidgetDelegate::TovikPopoverWidgetDelegate()
{
    loadIcons();
}

TovikPopoverWidgetDelegate::~TovikPopoverWidgetDelegate() = default;

void TovikPopoverWidgetDelegate::loadIcons()
{
    const int size = scaledPixels(16);
    m_closeIcon = QIcon();
    m_closeIcon.addFile(QStringLiteral("vlrn:/icons/close_popover.svg"), QSize(size, size),
                        QIcon::Normal, QIcon::Off);
}

void TovikPopoverWidgetDelegate::arrowEdgeChanged(int edge)
{
    const int depth = popoverArrowDepth();
    m_left = edge == Qt::LeftEdge ? depth : 0;
    m_top = edge == Qt::TopEdge ? depth : 0;
    m_right = edge == Qt::RightEdge ? depth : 0;
    m_bottom = edge == Qt::BottomEdge ? depth : 0;
}

QMargins TovikPopoverWidgetDelegate::contentsMargins(bool closeButtonVisible) const
{
    return QMargins(m_left, m_top + (closeButtonVisible ? scaledPixels(24) : 0), m_right, m_bottom);
}

QRectF TovikPopoverWidgetDelegate::closeButtonRect(const QRect& popoverRect) const
{
    const int size = scaledPixels(16);
    return QRectF(popoverRect.right() + 1 - m_right - size - scaledPixels(8),
                  popoverRect.top() + m_top + scaledPixels(8), size, size);
}

bool TovikPopoverWidgetDelegate::isOverCloseButton(const QRect& popoverRect,
                                                   const QPoint& pos) const
{
    return closeButtonRect(popoverRect).contains(pos);
}

void TovikPopoverWidgetDelegate::paint(QPainter* painter, const QRect& popoverRect, int arrowEdge,
                                       int arrowOffset, bool closeButtonVisible, bool) const
{
    const QPalette palette;
    const QColor frameColour = palette.color(QPalette::Current, QPalette::Highlight);
    const QColor fillColour = palette.color(QPalette::Current, QPalette::Window);
    paintColouredFrame(painter, popoverRect.adjusted(m_left, m_top, -m_right, -m_bottom),
                       frameColour, fillColour, 6);

    const double W = popoverRect.width();
    const double H = popoverRect.height();
    const double offset = arrowOffset;
    const double across = scaledPixels(15.0);
    const double deep = scaledPixels(8.0);
    const double inset = scaledPixels(4.0);
    const double outer = scaledPixels(12.0);
    QRectF box;
    int direction = 0;
    switch (arrowEdge) {
    case Qt::TopEdge:
        box = QRectF(offset + (W - across) / 2, inset, across, deep);
        direction = 1;
        break;
    case Qt::BottomEdge:
        box = QRectF(offset + (W - across) / 2, H - outer, across, deep);
        direction = 2;
        break;
    case Qt::LeftEdge:
        box = QRectF(inset, offset + (H - across) / 2, deep, across);
        direction = 3;
        break;
    case Qt::RightEdge:
        box = QRectF(W - outer, offset + (H - across) / 2, deep, across);
        direction = 4;
        break;
    default:
        break;
    }
    if (direction != 0) {
        const QPainter::RenderHints hints = painter->renderHints();
        painter->setRenderHint(QPainter::Antialiasing);
        paintChevron(
            painter, direction, box.translated(popoverRect.topLeft()),
            QPen(frameColour, scaledPixels(2.0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setRenderHints(hints);
    }

    if (closeButtonVisible) {
        const int size = scaledPixels(16);
        const QPixmap pixmap = m_closeIcon.pixmap(QSize(size, size), QIcon::Normal, QIcon::Off);
        if (!pixmap.isNull())
            painter->drawPixmap(closeButtonRect(popoverRect), pixmap, QRectF(pixmap.rect()));
    }
}
