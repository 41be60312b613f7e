// One universe's output as live output and patch highlighting send it to a controller: a fixed
// record of 587 bytes, which the controller connection sends unchanged after the project's UUID.
// Bytes 0-1 hold the universe's `OutputDriverType` (big-endian), bytes 2-65 the channel mask
// (512 bits, least significant bit first; a set bit lets live output drive the channel); the
// rest depends on the kind:
//   DMX, Dravelink, Art-Net, sACN  66-67 universe number, 68-579 channel values
//   MUV DMX                        66-67 device number, 68-579 channel values
//   KiNET                          66 protocol version, 67 Chromasic flag, 68 port, 69-70 power
//                                  supply id, 71-74 IPv4 address, 75-586 channel values
//   FQW DMX, FQW SDI               66-67 device number, 68-69 port, 70 chunk, 72-583 channels
//   DVI                            71-520 channel area
//   Orlume Dovrel                  68-83 channel area
//   0xFFFF                         no universe: nothing beyond the mask
// Multi-byte numbers are big-endian; bytes a kind does not use are zero.
#pragma once

#include "model/output_driver_type.h"

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

class LiveOutputFrame
{
public:
    static constexpr std::size_t frameSize = 587;
    static constexpr std::size_t maskOffset = 2;
    static constexpr std::size_t maskSize = 64;
    static constexpr std::size_t channelsPerChunk = 512;
    // The kind of a frame without a universe; a message of only these two bytes ends live output.
    static constexpr OutputDriverType noUniverse = static_cast<OutputDriverType>(0xFFFF);

    // All bytes zero.
    LiveOutputFrame() = default;

    OutputDriverType kind() const;
    // Writes the kind, fills the mask with 0xFF (all channels) or zeros and clears the kind's
    // channel area; the address fields stay.
    void reset(OutputDriverType kind, bool allChannels);
    // Fills the address fields from the project's universe (and, for KiNET, its power supply) by
    // the universe's kind; for FQW the chunk index names the 512-channel part of the universe.
    // Refused, with the frame untouched, when the universe or power supply is missing or a field
    // does not fit: an Art-Net address above 0x7FFF, an id or device number above 0xFFFF, a
    // KiNET port of 256 or more, a chunk past the universe's channels.
    bool setAddress(std::uint32_t universeId, std::uint8_t chunk);

    // Copies the 512-bit window `chunk` of the mask into the mask bytes (bits past the mask's end
    // clear); refused, with the frame untouched, when the window starts past the mask.
    bool setMask(const boost::dynamic_bitset<std::uint64_t>& mask, std::size_t chunk = 0);

    // Where the kind's channel values sit; 0 and 0 for a kind without channels.
    static std::size_t channelOffset(OutputDriverType kind);
    static std::size_t channelAreaSize(OutputDriverType kind);
    // Copies the values into the channel area of the frame's kind and clears the rest of it;
    // refused, with the frame untouched, when there are more values than the area holds.
    bool setChannels(const std::uint8_t* values, std::size_t count);

    const std::array<std::uint8_t, frameSize>& bytes() const { return m_bytes; }

private:
    void setWord(std::size_t at, std::uint16_t value);

    std::array<std::uint8_t, frameSize> m_bytes{};
};
