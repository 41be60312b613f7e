// InterfaceTableLookup: answers the core library's interface lookups (used by the unicast send
// gate) from the protocol library's interface table. Installed by the application at start-up.
#pragma once

#include "zelkor_core/network_interface_lookup.h"

class InterfaceTableLookup : public NetworkInterfaceLookup
{
public:
    uint32_t interfaceIpAddress(unsigned index) override;
    uint32_t interfaceNetmask(unsigned index) override;
    uint32_t interfaceGateway(unsigned index) override;
};
