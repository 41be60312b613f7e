#include "widgets/image_view.h"

#include "widgets/theme_fonts.h"

#include <QPainter>
#include <QResizeEvent>

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setPixmap(const QPixmap& pixmap)
{
    m_source = pixmap;
    rescale(size());
    update();
}

void ImageView::rescale(const QSize& size)
{
    if (m_source.isNull())
        m_scaled = QPixmap();
    else
        m_scaled = m_source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ImageView::setText(const QString& text)
{
    m_text = text;
    if (m_scaled.isNull())
        update();
}

QSize ImageView::minimumSizeHint() const
{
    return QSize(50, 50);
}

void ImageView::resizeEvent(QResizeEvent* event)
{
    rescale(event->size());
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!m_scaled.isNull()) {
        painter.drawPixmap(area.left() + (area.width() - m_scaled.width()) / 2,
                           area.top() + (area.height() - m_scaled.height()) / 2, m_scaled);
    } else if (!m_text.isEmpty()) {
        painter.setFont(headingFont());
        painter.drawText(area, Qt::AlignCenter, m_text);
    }
}
