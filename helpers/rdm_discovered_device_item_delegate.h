// The card of a device an RDM discovery found: a new fixture with its start address, UID and
// type, or the fixture that carries its UID with its start address. A card grows by the lines
// its detail wraps into across the view, so a long type line reads whole.
#pragma once

#include "widgets/tovik_item_delegate.h"

class RdmDiscoveredDeviceItemDelegate : public TovikItemDelegate
{
public:
    explicit RdmDiscoveredDeviceItemDelegate(QObject* parent = nullptr);

    void loadIcons();

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    QIcon m_icon;
};
