// What RDM discovery found for one fixture of the project: the universe it answers on, its
// device id, the DEVICE_INFO fields it reported and the fixture number it stands for. Module
// scripts read it as rdm.DeviceInfo.
#pragma once

#include "protocols/rdm_keys.h"
#include "protocols/rdm_uid.h"

#include <cstdint>

namespace Rdm {

struct FixtureDeviceInfo
{
    UniverseKey universe;
    DeviceId uid;
    std::uint16_t protocolVersion = 0;
    std::uint16_t modelId = 0;
    std::uint16_t productCategory = 0;
    std::uint32_t softwareVersion = 0;
    std::uint8_t currentPersonality = 0;
    std::uint8_t personalityCount = 0;
    std::uint16_t footprint = 0;
    std::uint16_t startAddress = 0;
    std::uint16_t subDeviceCount = 0;
    std::uint8_t sensorCount = 0;
    std::uint32_t fixtureNumber = 0;
};

} // namespace Rdm
