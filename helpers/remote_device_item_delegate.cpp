#include "helpers/remote_device_item_delegate.h"

#include "models/discovered_devices_model.h"

#include <QCoreApplication>
#include <QStringList>

RemoteDeviceItemDelegate::RemoteDeviceItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
}

QString RemoteDeviceItemDelegate::detailText(const QModelIndex& index)
{
    QStringList lines;
    QStringList needs;
    if (!index.data(DiscoveredDevicesModel::ConfiguredRole).toBool())
        needs << QCoreApplication::translate("RemoteDeviceItemDelegate", "Requires configuration");
    if (!index.data(DiscoveredDevicesModel::FirmwareInOrderRole).toBool())
        needs << QCoreApplication::translate("RemoteDeviceItemDelegate",
                                             "Requires firmware reload");
    if (!needs.isEmpty())
        lines << needs.join(QStringLiteral(", "));
    const QString address = index.siblingAtColumn(3).data().toString();
    if (!address.isEmpty())
        lines << QCoreApplication::translate("RemoteDeviceItemDelegate", "IP Address: %1")
                     .arg(address);
    return lines.join(QLatin1Char('\n'));
}

void RemoteDeviceItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.detail = detailText(index);
    if (!item.detail.isEmpty())
        item.options |= CardStyle::ShowDetailedText;
}
