// The card of a device an RDM discovery found: a new fixture with its start address, UID and
// type, or the fixture that carries its UID with its start address.
#pragma once

#include "widgets/tovik_item_delegate.h"

class RdmDiscoveredDeviceItemDelegate : public TovikItemDelegate
{
public:
    explicit RdmDiscoveredDeviceItemDelegate(QObject* parent = nullptr);

    void loadIcons();

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    QIcon m_icon;
};
