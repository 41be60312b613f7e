#include "output/kinet_output_driver.h"

#include "model/universe_address.h"

namespace {

constexpr std::uint32_t kinetSupplyLimit = 80;
constexpr std::uint16_t kinetNoPort = 0xFFFF;

} // namespace

std::uint32_t KinetOutputDriver::universeKey(const UniverseAddress& address) const
{
    return (address.portNumber() & 0x0Fu) | (address.value() << 4);
}

bool KinetOutputDriver::acceptsKey(std::uint32_t /*key*/, const UniverseAddress& address) const
{
    return address.value() < kinetSupplyLimit && address.portNumber() != kinetNoPort;
}
