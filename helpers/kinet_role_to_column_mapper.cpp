#include "helpers/kinet_role_to_column_mapper.h"

KinetRoleToColumnMapper::~KinetRoleToColumnMapper() = default;

int AddedPowerSupplyRoleToColumnMapper::columnForRole(int role) const
{
    switch (role) {
    case NumberRole:
        return 0;
    case TypeRole:
        return 1;
    case NameRole:
        return 2;
    case AddressRole:
        return 3;
    default:
        return -1;
    }
}

int DiscoveredPowerSupplyRoleToColumnMapper::columnForRole(int role) const
{
    switch (role) {
    case TypeRole:
        return 0;
    case NameRole:
        return 1;
    case AddressRole:
        return 2;
    default:
        return -1;
    }
}
