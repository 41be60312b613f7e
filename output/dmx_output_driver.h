// DmxOutputDriver: the local DMX ports of a controller, keyed by port number. Rows hold 512
// channels, or 340 while the controller runs at its fourth refresh rate; every held port is sent
// in ascending order with its own number.
#pragma once

#include "output/universe_based_output_driver.h"

class DmxOutputDriver : public UniverseBasedOutputDriver
{
public:
    explicit DmxOutputDriver(std::int32_t controllerId);

    std::uint16_t type() const override { return 1; }
    void addUniverse(const Universe& universe, bool flag) override;
    void removeUniverse(const Universe& universe) override;

    std::size_t universeCount() const { return m_universeCount; }

protected:
    std::size_t channelCount() const override { return m_channelCount; }
    void readChannelCount() override;

private:
    std::size_t m_channelCount = 512;
    std::size_t m_universeCount = 0;
};
