// The rows of the patch universe list: small cards with the universe's short name, elided in
// the middle; while the list shows more than one owner every row is indented and marked by a
// thin bar at its left.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class PatchUniverseItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit PatchUniverseItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The row width at which the card shows its whole title, indent included while the option's
    // state marks the row as grouped.
    int fullTitleWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
    int itemWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
