// The card of a device to readdress: its UID over its current and new start addresses.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class RdmDiscoveryReaddressItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit RdmDiscoveryReaddressItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
