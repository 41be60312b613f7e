#include "widgets/tovik_item_delegate.h"

#include "zelkor_core/painting_helpers.h"

TovikItemDelegate::TovikItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent) {}

void TovikItemDelegate::initItem(CardStyle&, const QModelIndex&) const
{
    // The template, the title and detail roles and the row's state say everything.
}

int TovikItemDelegate::itemWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (cardWidth > 0)
        return scaledPixels(cardWidth);
    return AbstractTovikItemDelegate::itemWidth(option, index);
}
