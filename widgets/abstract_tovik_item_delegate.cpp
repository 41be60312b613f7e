#include "widgets/abstract_tovik_item_delegate.h"

#include "zelkor_core/painting_helpers.h"

#include <QAbstractItemView>

AbstractTovikItemDelegate::AbstractTovikItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

CardStyle AbstractTovikItemDelegate::createItem(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    // A row that shows an index widget is drawn without its texts, which the widget covers.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        if (view->indexWidget(index))
            copy.state |= QStyle::State_Editing;
    }
    CardStyle item = CardStyle::fromItem(copy, index, &itemTemplate, titleRole, detailRole);
    initItem(item, index);
    return item;
}

void AbstractTovikItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    CardStyle::paint(painter, createItem(option, index));
}

QSize AbstractTovikItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    return QSize(itemWidth(option, index), createItem(option, index).sizeHint().height());
}

int AbstractTovikItemDelegate::itemWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return scaledPixels(100);
}
