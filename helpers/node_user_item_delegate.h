// The cards of a controller's user list: the account name with its permissions ("Admin, Status,
// Control", or "No permissions") on the detail line. Used by the user database page.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class NodeUserItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit NodeUserItemDelegate(QObject* parent = nullptr);

    // The detail line of a row: the permissions of its groups role.
    static QString detailText(const QModelIndex& index);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
