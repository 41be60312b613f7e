#include "widgets/tagging_item_delegate.h"

#include "zelkor_core/painting_helpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr int headerCellWidth = 200;
constexpr int ordinaryCellWidth = 100;
constexpr int textCellMaxTextWidth = 250;
constexpr int textCellPadding = 4 + 20;
constexpr int headerTextMargin = 14;

// The fixed height of each card size; a tile and any unknown size take the normal height.
int cardHeightOf(CardStyle::Size size)
{
    switch (size) {
    case CardStyle::Chip:
        return 34;
    case CardStyle::Compact:
        return 44;
    case CardStyle::Large:
        return 150;
    default:
        return 70;
    }
}

} // namespace

TaggingItemDelegate::TaggingItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
}

CardStyle TaggingItemDelegate::createItem(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    CardStyle item =
        CardStyle::fromItem(copy, index, &itemTemplate, Qt::DisplayRole, Qt::DisplayRole);
    initItem(item, index);
    return item;
}

QSize TaggingItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const int kind = cellKind(index);
    int width = scaledPixels(ordinaryCellWidth);
    if (kind == HeaderCell) {
        width = scaledPixels(headerCellWidth);
    } else if (kind == TextSizedCell) {
        const double advance =
            QFontMetricsF(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
        width = int(std::min(advance, double(scaledPixels(textCellMaxTextWidth)))) +
                2 * scaledPixels(textCellPadding);
    }
    const CardStyle item = createItem(option, index);
    const int height =
        kind == HeaderCell && headerMode == 1
            ? int(QFontMetricsF(item.titleFont).height()) + scaledPixels(headerTextMargin)
            : scaledPixels(cardHeightOf(item.size));
    return QSize(width, height);
}

void TaggingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const CardStyle item = createItem(option, index);
    if (cellKind(index) == HeaderCell)
        paintHeader(painter, item);
    else
        CardStyle::paint(painter, item);
}

void TaggingItemDelegate::paintHeader(QPainter* painter, const CardStyle& item) const
{
    const QRectF rect = QRectF(item.rect).adjusted(scaledPixels(4.0), scaledPixels(6.0),
                                                   -scaledPixels(4.0), -scaledPixels(6.0));
    const double lineInset = scaledPixels(5.0);
    const double lineGap = scaledPixels(4.0);
    painter->save();
    QLineF line;
    QRectF textRect = rect;
    Qt::Alignment alignment;
    if (headerMode == 1) {
        const double y = item.rect.bottom() + 1 - lineInset;
        line = QLineF(item.rect.left(), y, item.rect.right() + 1, y);
        textRect.setBottom(std::min(textRect.bottom(), y - lineGap));
        alignment = Qt::AlignTop | Qt::AlignLeft;
    } else {
        const double x = item.rect.right() + 1 - lineInset;
        line = QLineF(x, item.rect.top() + lineGap, x, item.rect.bottom() + 1 - lineGap);
        textRect.setRight(std::min(textRect.right(), x - lineGap));
        alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    painter->setFont(item.titleFont);
    painter->setPen(item.palette.color(QPalette::Text));
    const QString text =
        QFontMetricsF(item.titleFont).elidedText(item.title, item.elideMode, textRect.width());
    painter->drawText(textRect, int(alignment), text);
    const QColor lineColour = item.checkState != Qt::Unchecked
                                  ? item.backgroundColour
                                  : item.palette.color(QPalette::AlternateBase);
    QPen pen(lineColour, scaledPixels(2.0));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter->setPen(pen);
    painter->drawLine(line);
    painter->restore();
}
