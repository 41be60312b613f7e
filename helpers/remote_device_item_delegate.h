// The cards of the remote-device choice: what the device still needs ("Requires configuration",
// "Requires firmware reload") and its IP address, with no check mark and no actions.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class RemoteDeviceItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit RemoteDeviceItemDelegate(QObject* parent = nullptr);

    static QString detailText(const QModelIndex& index);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
