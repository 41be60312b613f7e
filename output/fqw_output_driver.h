// FqwOutputDriver: the ports of a controller's FQW nodes, keyed by (device id << 8) | port. The
// DMX form holds 512 channels (340 at the controller's fourth refresh rate) and sends one frame
// per port; the SDI form holds 1536 (1020) and sends one frame per 512-channel chunk, the last
// one zero-filled, each with its chunk's window of the mask.
#pragma once

#include "output/universe_based_output_driver.h"

class FqwOutputDriver : public UniverseBasedOutputDriver
{
public:
    FqwOutputDriver(std::int32_t controllerId, bool dmxForm);

    std::uint16_t type() const override { return m_dmxForm ? 128 : 256; }
    std::uint32_t universeKey(const UniverseAddress& address) const override;
    bool isDmxForm() const { return m_dmxForm; }

protected:
    bool acceptsKey(std::uint32_t key, const UniverseAddress& address) const override;
    std::size_t channelCount() const override { return m_channelCount; }
    void readChannelCount() override;
    void sendEntry(std::uint32_t key, const Entry& entry) override;

private:
    bool m_dmxForm;
    std::size_t m_channelCount = 512;
};
