// The card of a KiNET power supply found on the network: its IP address as the title and its
// type below, read through the list roles of KinetPowerSupplyListModel.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class DiscoveredKinetPowerSuppliesDelegate : public AbstractTovikItemDelegate
{
public:
    explicit DiscoveredKinetPowerSuppliesDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
