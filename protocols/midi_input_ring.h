// MidiInputRing: the 512-byte buffer into which a MIDI input collects one message, the status
// byte first and then its data bytes; count is the number of data bytes collected so far.
// MidiMessage::readFrom takes the message out and resets it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct MidiInputRing
{
    static constexpr std::size_t size = 512;

    void reset() { count = 0; }

    std::array<std::uint8_t, size> bytes{};
    std::size_t count = 0;
};
