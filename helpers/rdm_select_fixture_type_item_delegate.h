// The rows of the RDM type choice: the library's text, with the chevron on fixture types.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class RdmSelectFixtureTypeItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit RdmSelectFixtureTypeItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
