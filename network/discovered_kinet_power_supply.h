// One KiNET power supply found on the network, as a row of the discovered-supplies table: what
// its answer said (address, MAC, serial, the parts of its description, its name), what the
// power-supply library knows of its product code, its ports with the devices counted on each,
// and whether the open project already has a supply at its address.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <map>

struct DiscoveredKinetPowerSupply
{
    std::uint32_t address = 0;
    std::array<std::uint8_t, 6> mac{};
    std::uint64_t serial = 0;
    // The texts after "M:", "D:", "#:" and "R:" of the description; all empty when it does not
    // follow that form.
    QString mText;
    QString dText;
    QString numberText;
    QString rText;
    QString name;
    // Empty when the library does not know the product code.
    QString typeName;
    std::uint8_t protocolVersion = 0;
    bool chromasic = false;
    // Port number (1 to 255) to the number of devices reported on it.
    std::map<std::uint32_t, std::uint32_t> ports;
    bool inUse = false;

    // Bits 16 to 31 of the serial.
    std::uint16_t productCode() const { return std::uint16_t(serial >> 16); }
    // The highest port number, 0 without ports.
    std::uint32_t portCount() const { return ports.empty() ? 0 : ports.rbegin()->first; }
};
