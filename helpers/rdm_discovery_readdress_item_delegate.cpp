#include "helpers/rdm_discovery_readdress_item_delegate.h"

#include "helpers/rdm_discovery_device_model.h"

#include <QCoreApplication>

RdmDiscoveryReaddressItemDelegate::RdmDiscoveryReaddressItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options = CardStyle::ShowDetailedText;
}

void RdmDiscoveryReaddressItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    // The addresses show 1-based, as the devices take them.
    item.detail =
        QCoreApplication::translate("QStyledItemDelegate", "Current address: %1 New Address: %2")
            .arg(index.data(RdmDiscoveryDeviceModel::CurrentAddressRole).toUInt() + 1)
            .arg(index.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt() + 1);
}
