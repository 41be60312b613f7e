// IPv4 values as the protocol library handles them: addresses and netmasks are uint32 in host
// order (first octet in the most significant byte). Pure functions for address classes, prefix
// lengths, gateway checks, address validation and the dotted text; used by the interface table,
// the socket layer, the KiNET client, the IP address editors and the script API.
#pragma once

#include <QString>

#include <cstdint>

namespace Ipv4 {

// 0 when the top bit is clear, 1 for 128.0.0.0 to 191.255.255.255, 2 for 192.0.0.0 to
// 223.255.255.255, 3 above.
int addressClass(uint32_t address);
// 255.0.0.0, 255.255.0.0 and 255.255.255.0 for classes 0, 1 and 2; 0 for any other class.
uint32_t classNetmask(int addressClass);
// The address without its class network part; the whole address for class 3 and above.
uint32_t hostPart(uint32_t address);
// The number of leading one bits of a contiguous netmask, 0 for 0, 255 for any other mask.
int prefixLength(uint32_t netmask);
// That many leading one bits (the length taken as 8 bits); 255.255.255.255 from 32 on.
uint32_t netmaskFromPrefix(int length);
// The gateway differs from the address, lies in its subnet and its host part is neither all
// zeros nor all ones.
bool isValidGateway(uint32_t address, uint32_t netmask, uint32_t gateway);

// The bits classifyIpAddress reports.
enum AddressFlag : uint8_t {
    ZeroAddress = 1,
    LoopbackAddress = 2,
    BadNetmask = 4,
    NetworkAddress = 8,
    BroadcastAddress = 16,
    BadReference = 32
};

} // namespace Ipv4

// Whether the address is a usable host address in its netmask's subnet; the reasons it is not are
// OR'ed into flags when given. A reference (such as a gateway) outside the subnet is replaced by
// the address; one inside it must itself be a host address (flag 32 otherwise). A reference of 0
// is not checked.
bool classifyIpAddress(uint32_t address, uint32_t netmask, uint32_t& reference,
                       uint8_t* flags = nullptr);
// "%d.%d.%d.%d" of the four octets, most significant first.
QString ipv4ToString(uint32_t address);
