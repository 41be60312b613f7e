// The values RDM discovery names: the universe RDM runs on, what a device's description texts
// depend on, the record discovery delivers for one device and the key of one description text.
#pragma once

#include "protocols/rdm_uid.h"

#include <QMetaType>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Rdm {

// kind: 1 a DMX output of the controller, 4 an Art-Net universe, 128 an output of an Ethernet-DMX
// node; 0xFFFF none.
struct UniverseKey
{
    std::uint16_t kind = 0xFFFF;
    std::uint32_t value = 0;

    bool isValid() const { return kind == 1 || kind == 4 || kind == 128; }
    // The output index or universe number; 0 for other kinds.
    std::uint32_t port() const;

    bool operator==(const UniverseKey& other) const
    {
        return kind == other.kind && value == other.value;
    }
    bool operator!=(const UniverseKey& other) const { return !(*this == other); }
    bool operator<(const UniverseKey& other) const
    {
        return std::tie(kind, value) < std::tie(other.kind, other.value);
    }
};

// "DMX output %d" (index plus 1), "Art-Net universe %d", "FQW %d number %d, output %d" (the
// node type's DMX output count, its device number, the output plus 1) or "unknown universe";
// at most 35 characters.
std::string universeKeyToString(const UniverseKey& key);

struct DeviceInfo
{
    static constexpr std::uint16_t noStartAddress = 0xFFFF;
    // Control field bits.
    static constexpr std::uint16_t proxyFlag = 0x1;
    static constexpr std::uint16_t subDevicesFlag = 0x2;
    static constexpr std::uint16_t proxiedFlag = 0x8;

    DeviceId uid;
    std::uint16_t model = 0;
    std::uint32_t softwareVersion = 0;
    // 1-based, as the device numbers them.
    std::uint8_t personality = 0;
    std::uint8_t personalityCount = 0;
    std::uint16_t footprint = 0;
    // 1-based; above 512 the device has none.
    std::uint16_t startAddress = noStartAddress;
    std::uint16_t flags = 0;
};

// What a device's description texts depend on.
struct DeviceVariant
{
    DeviceVariant() = default;
    explicit DeviceVariant(const DeviceInfo& info)
        : manufacturer(info.uid.manufacturer), model(info.model),
          softwareVersion(info.softwareVersion)
    {
    }

    std::uint16_t manufacturer = 0;
    std::uint16_t model = 0;
    std::uint32_t softwareVersion = 0;

    bool operator==(const DeviceVariant& other) const
    {
        return std::tie(manufacturer, model, softwareVersion) ==
               std::tie(other.manufacturer, other.model, other.softwareVersion);
    }
    bool operator!=(const DeviceVariant& other) const { return !(*this == other); }
    bool operator<(const DeviceVariant& other) const
    {
        return std::tie(manufacturer, model, softwareVersion) <
               std::tie(other.manufacturer, other.model, other.softwareVersion);
    }
};

// What one description text of a device type is stored under: the device variant, the RDM
// parameter and, for the texts that differ by personality, the personality. Ordered by
// manufacturer, model, software version, parameter and personality; no personality sorts before
// any.
struct DescriptionKey
{
    static constexpr std::uint32_t modelDescription = 0x0080;
    static constexpr std::uint32_t personalityDescription = 0x00E1;

    DeviceVariant variant;
    std::uint32_t parameter = 0;
    std::optional<std::uint8_t> personality;

    bool operator==(const DescriptionKey& other) const
    {
        return variant == other.variant && parameter == other.parameter &&
               personality == other.personality;
    }
    bool operator!=(const DescriptionKey& other) const { return !(*this == other); }
    bool operator<(const DescriptionKey& other) const
    {
        return std::tie(variant, parameter, personality) <
               std::tie(other.variant, other.parameter, other.personality);
    }
};

// Registers the values above with Qt's meta types, for queued signals and signal spies; the
// first call only.
void registerMetaTypes();

} // namespace Rdm

Q_DECLARE_METATYPE(Rdm::DescriptionKey)
Q_DECLARE_METATYPE(Rdm::DeviceId)
Q_DECLARE_METATYPE(Rdm::DeviceInfo)
Q_DECLARE_METATYPE(Rdm::DeviceVariant)
Q_DECLARE_METATYPE(Rdm::UniverseKey)
