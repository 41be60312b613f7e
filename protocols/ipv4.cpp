#include "protocols/ipv4.h"

namespace {

bool isContiguousNetmask(uint32_t netmask)
{
    // Ones from the top then zeros: the complement plus one is a power of two (or zero).
    const uint32_t inverted = ~netmask;
    return (inverted & (inverted + 1u)) == 0;
}

} // namespace

namespace Ipv4 {

int addressClass(uint32_t address)
{
    if ((address & 0x80000000u) == 0)
        return 0;
    if (address < 0xC0000000u)
        return 1;
    if (address < 0xE0000000u)
        return 2;
    return 3;
}

uint32_t classNetmask(int addressClass)
{
    switch (addressClass) {
    case 0:
        return 0xFF000000u;
    case 1:
        return 0xFFFF0000u;
    case 2:
        return 0xFFFFFF00u;
    default:
        return 0;
    }
}

uint32_t hostPart(uint32_t address)
{
    return address & ~classNetmask(addressClass(address));
}

int prefixLength(uint32_t netmask)
{
    if (netmask == 0)
        return 0;
    if (!isContiguousNetmask(netmask))
        return 255;
    int length = 0;
    for (uint32_t bit = 0x80000000u; bit != 0 && (netmask & bit) != 0; bit >>= 1)
        ++length;
    return length;
}

uint32_t netmaskFromPrefix(int length)
{
    const auto bits = uint8_t(length);
    if (bits >= 32)
        return 0xFFFFFFFFu;
    return bits == 0 ? 0 : ~uint32_t(0) << (32 - bits);
}

bool isValidGateway(uint32_t address, uint32_t netmask, uint32_t gateway)
{
    if (gateway == address || (gateway & netmask) != (address & netmask))
        return false;
    const uint32_t host = gateway & ~netmask;
    return host != 0 && host != ~netmask;
}

} // namespace Ipv4

bool classifyIpAddress(uint32_t address, uint32_t netmask, uint32_t& reference, uint8_t* flags)
{
    const auto refuse = [flags](uint8_t flag) {
        if (flags)
            *flags |= flag;
        return false;
    };
    if (address == 0)
        return refuse(Ipv4::ZeroAddress);
    if ((address >> 24) == 127)
        return refuse(Ipv4::LoopbackAddress);
    if (netmask == 0 || netmask == 0xFFFFFFFFu || !isContiguousNetmask(netmask))
        return refuse(Ipv4::BadNetmask);
    const uint32_t host = address & ~netmask;
    if (host == 0)
        return refuse(Ipv4::NetworkAddress);
    if (host == ~netmask)
        return refuse(Ipv4::BroadcastAddress);
    if (reference == 0)
        return true;
    if ((reference & netmask) != (address & netmask)) {
        reference = address;
        return true;
    }
    const uint32_t referenceHost = reference & ~netmask;
    if (referenceHost == 0 || referenceHost == ~netmask)
        return refuse(Ipv4::BadReference);
    return true;
}

QString ipv4ToString(uint32_t address)
{
    return QString::asprintf("%d.%d.%d.%d", int(address >> 24), int((address >> 16) & 0xFF),
                             int((address >> 8) & 0xFF), int(address & 0xFF));
}
