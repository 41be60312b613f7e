// Cards titled with the row's name over the assigned value, or "Unassigned".
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class TagFractionItemDelegate : public AbstractTovikItemDelegate
{
    Q_OBJECT

public:
    explicit TagFractionItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
