// What the DALI controller's source files share: the source name of its internal errors, the
// step values of its query machines, the whole-device instance byte, the collision status and
// the broadcast addresses of both parts. Only the DALI controller's own files include it.
#pragma once

#include "appengine/dali_ballast_model.h"
#include "protocols/dali/dali_part102.h"
#include "protocols/dali/dali_part103.h"

#include <cstdint>

namespace DaliControllerDetail {

constexpr const char* sourceName = "common/appengine/dali_controller";
// The query machines: the current address is complete, no step runs.
constexpr std::uint32_t queryComplete = 17;
constexpr std::uint32_t queryIdle = 18;
constexpr std::uint8_t wholeDevice = 0xFE;
constexpr std::uint8_t collisionStatus = 4;
// DATA TRANSFER REGISTER (DTR0): command 257 of part 102, special command 0x30 of part 103.
constexpr std::uint16_t dtr0Command = 257;
constexpr std::uint8_t deviceDtr0 = 0x30;

inline bool isShortAddress(int address)
{
    return address >= 0 && address < DaliBallastModel::addressCount;
}

inline Dali::Part102::Address gearBroadcast()
{
    return Dali::Part102::Address(Dali::AddressType::Broadcast, 0);
}

inline Dali::Part103::Address deviceBroadcast()
{
    return Dali::Part103::Address(Dali::AddressType::Broadcast, 0);
}

inline Dali::Part102::Address gearAt(std::uint32_t address)
{
    return Dali::Part102::Address(Dali::AddressType::Short, std::uint8_t(address));
}

inline Dali::Part103::Address deviceAt(std::uint32_t address)
{
    return Dali::Part103::Address(Dali::AddressType::Short, std::uint8_t(address));
}

inline Dali::Part103::InstanceSelector deviceItself()
{
    return Dali::Part103::InstanceSelector{wholeDevice, 0};
}

} // namespace DaliControllerDetail
