// One audio bus of the timecode runtime: 31 band levels for two channels in two band sets,
// written by the audio input and read by effects. Used from the playback thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class AudioBusInput
{
public:
    static constexpr std::size_t bandCount = 31;
    static constexpr std::size_t byteCount = 4 * bandCount;
    using Bands = std::array<std::uint8_t, byteCount>;

    // Zero bands, enabled, numbered 200 + index.
    void reset(int index);
    // Channel 0 or 1 of band set 0 or 1; channel 2 is the mean of both. 0 out of range.
    std::uint8_t level(int band, int channel, int bandSet) const;
    // Band set 0 channel 0, set 0 channel 1, set 1 channel 0, set 1 channel 1.
    const Bands& bands() const { return m_bands; }
    // Ignored while disabled.
    void writeBands(const Bands& bands);

    std::uint8_t enabled = 1;
    std::uint8_t number = 200;

private:
    Bands m_bands{};
};
