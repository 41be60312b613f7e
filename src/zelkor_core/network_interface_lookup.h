// NetworkInterfaceLookup: the addresses of a local network interface by its index, as the
// protocol library's interface table knows them (IPv4 in host order, 0 when unknown). The core
// library reads interfaces only through this seam; the protocol library implements it.
#pragma once

#include <cstdint>

class NetworkInterfaceLookup
{
public:
    virtual ~NetworkInterfaceLookup();

    virtual uint32_t interfaceIpAddress(unsigned index) = 0;
    virtual uint32_t interfaceNetmask(unsigned index) = 0;
    virtual uint32_t interfaceGateway(unsigned index) = 0;
};
