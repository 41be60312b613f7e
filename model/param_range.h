// One value range of a fixture parameter: the DMX values from `from` to `to`, its name, its
// modifiers and the behaviour words of its name. Fractions are 0 to 0x10000 over the range,
// running from `to` down to `from` for an inverted range. Stored inside block 113.
#pragma once

#include "model/range_mode.h"

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class ParamRange
{
public:
    enum Flag : std::uint16_t {
        SingleValue = 0x0001,
        Proportional = 0x0002,
        Centred = 0x0004,
        Inverted = 0x0008,
        NameMarker = 0x0010,
        Wraps = 0x0020
    };
    static constexpr std::uint32_t fullFraction = 0x10000;

    ParamRange() = default;
    ParamRange(std::uint16_t from, std::uint16_t to, const QString& name = QString(),
               std::uint16_t flags = 0);

    static constexpr int staticTypeCode() { return 113; }

    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }
    bool isInverted() const { return hasFlag(Inverted); }
    bool contains(std::uint16_t value) const { return from <= value && value <= to; }
    // How far a value lies outside the range; 0 inside it.
    std::uint32_t distanceTo(std::uint16_t value) const;

    // The fraction of a value in this range (0 to 0x10000).
    std::uint32_t fractionOf(std::uint16_t value) const;
    // The value of a fraction (clamped to 0x10000) in this range.
    std::uint16_t valueOf(std::uint32_t fraction) const;
    static std::uint16_t valueOf(std::uint16_t from, std::uint16_t to, bool inverted,
                                 std::uint32_t fraction);
    // The 8-bit level of a fraction: how far its value lies from the range's start, scaled to
    // 255 over the range; 0 for a range of one value.
    std::uint8_t levelOf(std::uint32_t fraction) const;

    // The name without its trailing marker character when the range has one.
    QString displayName() const;

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const ParamRange& other) const;
    bool operator!=(const ParamRange& other) const { return !(*this == other); }

    std::uint16_t from = 0xFFFF;
    std::uint16_t to = 0xFFFF;
    QString name;
    std::uint16_t flags = 0;
    RangeMode mode;
};
