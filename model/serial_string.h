// A byte pattern that serial, Ethernet and touch-panel triggers match incoming messages against
// (for touch-panel triggers the name of the control, page or keypad), with its variable parts.
// Stored inside block 164 as a byte vector and a vector of wildcard blocks.
#pragma once

#include "model/io_message.h"
#include "model/trigger_wildcard.h"

#include <QString>

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class SerialString
{
public:
    static constexpr int staticTypeCode() { return 164; }

    SerialString() = default;
    // The UTF-8 bytes of a text, without wildcards.
    static SerialString fromText(const QString& text);
    QString toText() const;
    // The same pattern as an IO message: each wildcard becomes a placeholder of its kind, with
    // its value as parameter and its extra word as variable index; length 0xFFFF is the
    // variable length.
    IoMessage toIoMessage() const;
    bool isEmpty() const { return bytes.empty() && wildcards.empty(); }

    void write(OutStream& out) const;
    // Clears both vectors first.
    void read(InStream& in);

    bool operator==(const SerialString& other) const
    {
        return bytes == other.bytes && wildcards == other.wildcards;
    }
    bool operator!=(const SerialString& other) const { return !(*this == other); }

    std::vector<std::uint8_t> bytes;
    std::vector<TriggerWildcard> wildcards;
};
