#include "widgets/tovik_breadcrumb_delegate.h"

#include "widgets/style_painting.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

CardStyle TovikBreadcrumbDelegate::cardFor(const QString& text, QWidget* widget)
{
    CardStyle card;
    card.size = CardStyle::Compact;
    card.title = text;
    if (widget) {
        card.titleFont = widget->font();
        card.style = qobject_cast<TovikStyle*>(widget->style());
        card.palette = widget->palette();
    }
    return card;
}

void TovikBreadcrumbDelegate::paintItem(QPainter* painter, const QRect& rect, const QString& text,
                                        const QIcon& /*icon*/, int /*index*/, QStyle::State state,
                                        QWidget* widget)
{
    if (!painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    CardStyle card = cardFor(text, widget);
    card.rect = QRectF(rect.x(), rect.y(), rect.width(), rect.height());
    card.state = state | QStyle::State_Enabled;
    CardStyle::paint(painter, card);
}

void TovikBreadcrumbDelegate::paintSeparator(QPainter* painter, const QRect& rect, QWidget* widget)
{
    if (!painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QSizeF box(scaledPixels(6.0), scaledPixels(11.0));
    const QPointF topLeft =
        QPointF(rect.topLeft()) +
        QPointF(double(rect.width()) - box.width(), double(rect.height()) - box.height()) * 0.5;
    const QPalette palette = widget ? widget->palette() : QPalette();
    QPen pen(palette.color(QPalette::Current, QPalette::WindowText), scaledPixels(2.0),
             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    paintChevron(painter, 4, QRectF(topLeft, box), pen);
}

QSize TovikBreadcrumbDelegate::itemSizeHint(const QString& text, const QIcon& /*icon*/,
                                            QWidget* widget)
{
    return cardFor(text, widget).sizeHint();
}

QSize TovikBreadcrumbDelegate::separatorSize(QWidget* /*widget*/)
{
    return QSize(int(scaledPixels(12.0)), int(scaledPixels(11.0)));
}

void TovikBreadcrumbDelegate::paintBackground(QPainter*, const QRect&, QWidget*) {}

void TovikBreadcrumbDelegate::paintForeground(QPainter*, const QRect&, QWidget*) {}
