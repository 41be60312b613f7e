#include "model/audio_bus_input.h"

void AudioBusInput::reset(int index)
{
    m_bands.fill(0);
    enabled = 1;
    number = static_cast<std::uint8_t>(200 + index);
}

std::uint8_t AudioBusInput::level(int band, int channel, int bandSet) const
{
    if (band < 0 || band >= static_cast<int>(bandCount) || channel < 0 || channel > 2 ||
        bandSet < 0 || bandSet > 1)
        return 0;
    const auto at = [this, band, bandSet](int c) {
        return m_bands[static_cast<std::size_t>((bandSet * 2 + c) * static_cast<int>(bandCount) +
                                                band)];
    };
    if (channel == 2)
        return static_cast<std::uint8_t>((at(0) + at(1)) / 2);
    return at(channel);
}

void AudioBusInput::writeBands(const Bands& bands)
{
    if (enabled != 0)
        m_bands = bands;
}
