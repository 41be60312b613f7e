// Cards titled with the row's name over the assigned value, or "Unassigned".
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class SceneNumberItemDelegate : public AbstractTovikItemDelegate
{
    Q_OBJECT

public:
    explicit SceneNumberItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
