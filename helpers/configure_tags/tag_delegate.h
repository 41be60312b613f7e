// Draws a tag of a tag list as a card: "number: name" as the title and, when the tag has a
// description, that description beside it.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class TagDelegate : public AbstractTovikItemDelegate
{
public:
    explicit TagDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
