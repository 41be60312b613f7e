#include "protocols/interface_table_lookup.h"

#include "protocols/network_interfaces.h"

#include <limits>

namespace {

// Interface indexes beyond the table's key range name no interface.
int32_t tableIndex(unsigned index)
{
    return index > unsigned(std::numeric_limits<int32_t>::max()) ? 0 : int32_t(index);
}

} // namespace

uint32_t InterfaceTableLookup::interfaceIpAddress(unsigned index)
{
    return NetworkInterfaces::getInterfaceIpAddress(tableIndex(index));
}

uint32_t InterfaceTableLookup::interfaceNetmask(unsigned index)
{
    return NetworkInterfaces::getInterfaceNetmask(tableIndex(index));
}

uint32_t InterfaceTableLookup::interfaceGateway(unsigned index)
{
    return NetworkInterfaces::getInterfaceGateway(tableIndex(index));
}
