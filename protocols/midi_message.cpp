#include "protocols/midi_message.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace {

const Archive::ModelFactoryRegistrar midiMessageRegistrar(MidiMessage::staticTypeCode(),
                                                          &Archive::newInstance<MidiMessage>);

// Show Control: universal real-time header, sub-id and the commands that carry numbers.
constexpr std::uint8_t midiUniversalRealTime = 0x7F;
constexpr std::uint8_t midiShowControlSubId = 0x02;
constexpr std::uint8_t midiTimecodeSubId = 0x01;
constexpr std::uint8_t midiShowControlGoCommand = 1;

void appendShowControlNumber(std::vector<std::uint8_t>& data, const ShowControlNumber& number)
{
    if (number.isCoded()) {
        data.push_back(number.codedByte());
        return;
    }
    for (char c : number.toText())
        data.push_back(std::uint8_t(c));
}

} // namespace

void MidiMessage::set(std::uint8_t newKind, std::uint8_t newChannel, std::size_t length,
                      const std::uint8_t* bytes)
{
    kind = newKind;
    channel = newChannel;
    setData(length, bytes);
}

void MidiMessage::setData(std::size_t length, const std::uint8_t* bytes)
{
    data.assign(bytes, bytes + (bytes ? length : 0));
}

std::size_t MidiMessage::serialise(std::uint8_t* buffer, std::size_t size) const
{
    if (buffer == nullptr || size < 3 || kind > System)
        return 0;
    buffer[0] = std::uint8_t(0x80u + kind * 16u + (channel & 0x0Fu));
    const std::size_t count = std::min(data.size(), size - 2);
    std::copy(data.begin(), data.begin() + std::ptrdiff_t(count), buffer + 1);
    std::size_t written = 1 + count;
    if (isSystemExclusive())
        buffer[written++] = endOfExclusive;
    return written;
}

void MidiMessage::readFrom(MidiInputRing& ring)
{
    const std::uint8_t status = ring.bytes[0];
    kind = (status >> 4) & 0x07u;
    channel = status & 0x0Fu;
    const std::size_t count = std::min(ring.count, MidiInputRing::size - 1);
    data.assign(ring.bytes.begin() + 1, ring.bytes.begin() + 1 + std::ptrdiff_t(count));
    ring.reset();
}

void MidiMessage::setTimecode(std::uint8_t device, std::uint8_t rate, std::uint8_t hours,
                              std::uint8_t minutes, std::uint8_t seconds, std::uint8_t frames)
{
    kind = System;
    data = {midiUniversalRealTime,           device,  midiTimecodeSubId, 0x01,
            std::uint8_t(hours + rate * 32), minutes, seconds,           frames};
}

void MidiMessage::appendQuarterFrame(std::uint8_t piece, std::uint8_t nibble)
{
    kind = System;
    channel = 1;
    data.push_back(std::uint8_t(piece * 16 + nibble));
}

void MidiMessage::setShowControl(std::uint8_t device, std::uint8_t commandFormat,
                                 std::uint8_t command, const ShowControlNumber& cue,
                                 const ShowControlNumber& list)
{
    kind = System;
    data = {midiUniversalRealTime, device, midiShowControlSubId, commandFormat, command};
    appendShowControlNumber(data, cue);
    if (command == midiShowControlGoCommand) {
        data.push_back(0x00);
        appendShowControlNumber(data, list);
    }
}

bool MidiMessage::parseShowControl(std::uint8_t& device, std::uint8_t& commandFormat,
                                   std::uint8_t& command, ShowControlNumber& cue,
                                   ShowControlNumber& list) const
{
    if (data.size() < 5 || data[0] != midiUniversalRealTime || data[2] != midiShowControlSubId)
        return false;
    device = data[1];
    commandFormat = data[3];
    command = data[4];
    if (command != 1 && command != 2 && command != 3 && command != 11)
        return false;
    cue = ShowControlNumber();
    list = ShowControlNumber();
    std::size_t position = 5;
    ShowControlNumber* numbers[] = {&cue, &list};
    for (ShowControlNumber* number : numbers) {
        while (position < data.size() && data[position] == 0)
            ++position;
        if (position >= data.size())
            break;
        if ((data[position] & 0x80u) != 0) {
            *number = ShowControlNumber::fromCodedByte(data[position++]);
        } else if (!ShowControlNumber::parse(data, position, *number)) {
            return false;
        }
    }
    return true;
}

bool MidiMessage::matches(const MidiMessage& other) const
{
    if (kind != other.kind)
        return false;
    if (kind == System)
        return channel == other.channel;
    return channel == other.channel || channel == anyChannel || other.channel == anyChannel;
}

bool MidiMessage::equals(const MidiMessage& other) const
{
    return matches(other) && data == other.data;
}

std::optional<std::uint8_t> MidiMessage::findStatusByte(const std::vector<std::uint8_t>& bytes)
{
    const auto found =
        std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return (b & 0x80u) != 0; });
    if (found == bytes.end())
        return std::nullopt;
    return *found;
}

const char* MidiMessage::kindName(std::uint8_t kind)
{
    static const char* const names[] = {"Note Off",       "Note On",        "Aftertouch",
                                        "Control Change", "Program Change", "Channel Pressure",
                                        "Pitch Wheel",    "Extended"};
    if (kind == Invalid)
        return "Invalid";
    return kind <= System ? names[kind] : "Unmatched";
}

std::string MidiMessage::toText() const
{
    std::string text = fmt::format("Status: {}", kindName(kind));
    if (kind != Invalid) {
        if (kind == System)
            text += fmt::format(" {}:", channel);
        else
            text += fmt::format(", Channel {}:", channel + 1);
    }
    for (std::uint8_t byte : data)
        text += fmt::format(" 0x{:0>2x}", byte);
    if (kind == System)
        text += " 0xf7";
    return text;
}

std::size_t MidiMessage::toText(char* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0)
        return 0;
    const std::string text = toText();
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

void MidiMessage::write(OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint8>(channel);
    Archive::writeValue(out, data);
}

void MidiMessage::read(InStream& in)
{
    quint8 readKind = 0, readChannel = 0;
    in >> readKind >> readChannel;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, data);
    kind = readKind;
    channel = readChannel;
}
