#include "helpers/discovered_kinet_power_supplies_delegate.h"

#include "helpers/kinet_role_to_column_mapper.h"

DiscoveredKinetPowerSuppliesDelegate::DiscoveredKinetPowerSuppliesDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowDetailedText;
    titleRole = KinetRoleToColumnMapper::AddressRole;
    detailRole = KinetRoleToColumnMapper::TypeRole;
}

void DiscoveredKinetPowerSuppliesDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.title = index.data(KinetRoleToColumnMapper::AddressRole).toString();
    item.detail = index.data(KinetRoleToColumnMapper::TypeRole).toString();
}
