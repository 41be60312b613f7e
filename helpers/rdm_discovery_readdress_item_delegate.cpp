#include "helpers/rdm_discovery_readdress_item_delegate.h"

#include "helpers/rdm_discovery_device_model.h"

#include <QCoreApplication>

namespace {

constexpr unsigned readdressUniverseSlots = 512;

} // namespace

RdmDiscoveryReaddressItemDelegate::RdmDiscoveryReaddressItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options = CardStyle::ShowDetailedText;
}

void RdmDiscoveryReaddressItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    // The addresses show 1-based, as the devices take them; a device without one says so.
    const unsigned current = index.data(RdmDiscoveryDeviceModel::CurrentAddressRole).toUInt();
    const unsigned next = index.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt() + 1;
    item.detail = current < readdressUniverseSlots
                      ? QCoreApplication::translate("QStyledItemDelegate",
                                                    "Current address: %1 New Address: %2")
                            .arg(current + 1)
                            .arg(next)
                      : QCoreApplication::translate("QStyledItemDelegate",
                                                    "Current address: none New Address: %1")
                            .arg(next);
}
