// The application's standard list delegate: each row is drawn as a card from the delegate's
// card template, titled with the row's display text. The view's owner chooses the card size
// and options through itemTemplate, and the row width through cardWidth.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class TovikItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit TovikItemDelegate(QObject* parent = nullptr);

    // The width every row reports in logical pixels; 0 keeps the base width (100 px). A list
    // view still lays its rows out across its viewport.
    int cardWidth = 0;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
    int itemWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
