#include "protocols/rdm_keys.h"

#include "protocols/device_types.h"

#include <cstdio>

namespace Rdm {

std::uint32_t UniverseKey::port() const
{
    switch (kind) {
    case 1:
    case 4:
        return value;
    case 128:
        return (value >> 24) & 0xFF;
    default:
        return 0;
    }
}

std::string universeKeyToString(const UniverseKey& key)
{
    char text[36];
    const std::uint32_t value = key.value;
    switch (key.kind) {
    case 128:
        std::snprintf(text, sizeof text, "FQW %d number %d, output %d",
                      remoteDeviceDmxOutputCount(static_cast<std::uint8_t>(value & 0xFF)),
                      static_cast<int>((value >> 16) & 0xFF), static_cast<int>(value >> 24) + 1);
        break;
    case 4:
        std::snprintf(text, sizeof text, "Art-Net universe %d", static_cast<std::int32_t>(value));
        break;
    case 1:
        std::snprintf(text, sizeof text, "DMX output %d", static_cast<std::int32_t>(value + 1));
        break;
    default:
        return "unknown universe";
    }
    return text;
}

void registerMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DescriptionKey>("Rdm::DescriptionKey");
        qRegisterMetaType<DeviceId>("Rdm::DeviceId");
        qRegisterMetaType<DeviceInfo>("Rdm::DeviceInfo");
        qRegisterMetaType<DeviceVariant>("Rdm::DeviceVariant");
        qRegisterMetaType<UniverseKey>("Rdm::UniverseKey");
        return true;
    }();
    (void)registered;
}

} // namespace Rdm
