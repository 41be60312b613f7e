// MuvDmxOutputDriver: the DMX ports of a controller's remote devices, keyed by the remote
// device's id. Rows hold 512 channels, or 340 at the controller's fourth refresh rate.
#pragma once

#include "output/universe_based_output_driver.h"

class MuvDmxOutputDriver : public UniverseBasedOutputDriver
{
public:
    explicit MuvDmxOutputDriver(std::int32_t controllerId);

    std::uint16_t type() const override { return 64; }
    std::uint32_t universeKey(const UniverseAddress& address) const override;

protected:
    std::size_t channelCount() const override { return m_channelCount; }
    void readChannelCount() override;

private:
    std::size_t m_channelCount = 512;
};
