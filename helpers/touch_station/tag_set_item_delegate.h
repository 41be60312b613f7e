// The checkable cards of the tag set visibility list, each striped in its tag set's colour. The
// tag set's id comes from tagSetIdRole; -1 leaves the cards uncoloured.
#pragma once

#include "widgets/checked_item_delegate.h"

class TagSetItemDelegate : public CheckedItemDelegate
{
public:
    explicit TagSetItemDelegate(QObject* parent = nullptr);

    int tagSetIdRole = -1;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
