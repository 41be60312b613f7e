// A cue or list number of MIDI Show Control: the integer part in the high 16 bits and the
// fraction in ten-thousandths in the low 16 bits (1.5 is 1 * 65536 + 5000). The value 0xFFFFFFFF
// marks a coded number instead, whose three small fields travel as one byte
// 0x80 + a + (b - 1) * 8 + c.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ShowControlNumber
{
public:
    static constexpr std::uint32_t codedValue = 0xFFFFFFFFu;

    ShowControlNumber() = default;
    explicit ShowControlNumber(std::uint32_t value) : value(value) {}
    // The coded number of a byte with its top bit set.
    static ShowControlNumber fromCodedByte(std::uint8_t byte);

    bool isCoded() const { return value == codedValue; }
    std::uint8_t codedByte() const;

    // The integer part, then "." and the fraction's four digits less trailing zeros.
    std::string toText() const;
    // Fraction / 10000 + integer part.
    double toDouble() const;
    // Integer part * 65536 + the truncated fraction in ten-thousandths.
    static ShowControlNumber fromDouble(double number);

    // Reads a decimal number from data at position, which moves past it: stops at a zero byte,
    // a byte with the top bit set, a second "." or the end. Refuses an empty text (a zero byte
    // there), any byte that is neither a digit nor "." and an integer part above 65535; at the
    // end of the data the number is 0 and accepted. Fraction digits past the fourth are ignored.
    static bool parse(const std::vector<std::uint8_t>& data, std::size_t& position,
                      ShowControlNumber& number);

    bool operator==(const ShowControlNumber& other) const
    {
        return value == other.value && (!isCoded() || codedByte() == other.codedByte());
    }
    bool operator!=(const ShowControlNumber& other) const { return !(*this == other); }

    std::uint32_t value = 0;
    // The coded fields: a 0, 32, 64 or 96; b 1 to 4; c 0 to 7.
    std::uint8_t a = 0;
    std::uint8_t b = 1;
    std::uint8_t c = 0;
};
