// Draws a row of the transform list as a card: the transform's name, its description on the
// detail line and a chevron at the right.
#pragma once

#include "widgets/tovik_item_delegate.h"

class IntegrationTransformItemDelegate : public TovikItemDelegate
{
public:
    explicit IntegrationTransformItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
