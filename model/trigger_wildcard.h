// A variable part of a serial string pattern: where it starts and how long it is, of which kind
// and with which value; the trigger manager interprets them when it matches incoming bytes and
// captures variables. Stored inside block 168; archives before version 87 have no value.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class TriggerWildcard
{
public:
    static constexpr int staticTypeCode() { return 168; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TriggerWildcard& other) const
    {
        return kind == other.kind && position == other.position && length == other.length &&
               value == other.value && extra == other.extra;
    }
    bool operator!=(const TriggerWildcard& other) const { return !(*this == other); }

    std::uint8_t kind = 0;
    std::uint16_t position = 0;
    std::uint16_t length = 0;
    std::uint32_t value = 0;
    std::uint16_t extra = 0;
};
