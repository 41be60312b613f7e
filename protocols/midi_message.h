// One MIDI message as triggers, conditions and actions store it: its kind (the status byte's
// high nibble less 8), its channel (the low nibble; for system messages the low four bits of the
// status byte) and its data bytes without the status byte. Builders for MIDI Time Code and MIDI
// Show Control messages, the Show Control parser, the matching rules of trigger inputs and the
// one-line text of the message log. Stored inside block 163.
#pragma once

#include "protocols/midi_input_ring.h"
#include "protocols/show_control_number.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class InStream;
class OutStream;

class MidiMessage
{
public:
    enum Kind : std::uint8_t {
        NoteOff = 0,
        NoteOn = 1,
        Aftertouch = 2,
        ControlChange = 3,
        ProgramChange = 4,
        ChannelPressure = 5,
        PitchWheel = 6,
        System = 7,
        Invalid = 255
    };
    // A channel that matches any channel (channel messages only).
    static constexpr std::uint8_t anyChannel = 255;
    static constexpr std::uint8_t endOfExclusive = 0xF7;

    static constexpr int staticTypeCode() { return 163; }

    MidiMessage() = default;
    MidiMessage(std::uint8_t kind, std::uint8_t channel, std::vector<std::uint8_t> data)
        : kind(kind), channel(channel), data(std::move(data))
    {
    }

    void set(std::uint8_t newKind, std::uint8_t newChannel, std::size_t length,
             const std::uint8_t* bytes);
    void setData(std::size_t length, const std::uint8_t* bytes);

    bool isSystemExclusive() const { return kind == System && channel == 0; }
    // Writes the status byte (0x80 + kind * 16 + the channel's low four bits) and as many data
    // bytes as fit in size - 2, then 0xF7 after a system exclusive message; answers the byte
    // count: 0 without a buffer, below 3 bytes or for a kind above 7 (no status byte exists).
    std::size_t serialise(std::uint8_t* buffer, std::size_t size) const;
    // Takes the message collected in the ring: kind and channel from the status byte, then the
    // data bytes the ring counts (at most what the ring holds); resets the ring.
    void readFrom(MidiInputRing& ring);

    // A MIDI Time Code full frame; the channel is left as it was.
    void setTimecode(std::uint8_t device, std::uint8_t rate, std::uint8_t hours,
                     std::uint8_t minutes, std::uint8_t seconds, std::uint8_t frames);
    // Makes the message a quarter frame (status 0xF1) and appends one piece.
    void appendQuarterFrame(std::uint8_t piece, std::uint8_t nibble);
    // A MIDI Show Control command with its cue number, and its list number for command 1.
    void setShowControl(std::uint8_t device, std::uint8_t commandFormat, std::uint8_t command,
                        const ShowControlNumber& cue, const ShowControlNumber& list);
    // Reads a Show Control command (1, 2, 3 or 11) with up to two numbers; false for anything
    // else.
    bool parseShowControl(std::uint8_t& device, std::uint8_t& commandFormat, std::uint8_t& command,
                          ShowControlNumber& cue, ShowControlNumber& list) const;

    // Same kind; system messages need the same channel, other kinds match a channel of 255 on
    // either side.
    bool matches(const MidiMessage& other) const;
    // As matches, with the same data bytes.
    bool equals(const MidiMessage& other) const;

    // The first byte with its top bit set.
    static std::optional<std::uint8_t> findStatusByte(const std::vector<std::uint8_t>& bytes);

    // "Status: Note On, Channel 1: 0x3c 0x7f" and the like.
    std::string toText() const;
    // The text cut to the buffer and ended with a NUL byte; answers its length.
    std::size_t toText(char* buffer, std::size_t size) const;
    static const char* kindName(std::uint8_t kind);

    // The fields without the block tags: kind, channel, the data as a byte vector.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const MidiMessage& other) const
    {
        return kind == other.kind && channel == other.channel && data == other.data;
    }
    bool operator!=(const MidiMessage& other) const { return !(*this == other); }

    std::uint8_t kind = Invalid;
    std::uint8_t channel = 0;
    std::vector<std::uint8_t> data;
};
