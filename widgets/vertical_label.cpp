#include "widgets/vertical_label.h"

#include <QPainter>
#include <QStyleOptionFrame>

VerticalLabel::VerticalLabel(QWidget* parent) : QLabel(parent) {}

void VerticalLabel::setDirection(int direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    update();
}

QSize VerticalLabel::sizeHint() const
{
    return QLabel::sizeHint().transposed();
}

QSize VerticalLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint().transposed();
}

void VerticalLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);

    if (m_direction == 1) {
        painter.rotate(270);
        painter.translate(-height(), 0);
    } else {
        painter.rotate(90);
        painter.translate(0, -width());
    }
    const QRect contents = contentsRect();
    const QRect textRect(contents.top(), contents.left(), contents.height(), contents.width());
    style()->drawItemText(&painter, textRect, int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}
