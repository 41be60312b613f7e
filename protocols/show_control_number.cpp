#include "protocols/show_control_number.h"

#include <cmath>

ShowControlNumber ShowControlNumber::fromCodedByte(std::uint8_t byte)
{
    ShowControlNumber number(codedValue);
    const std::uint8_t fields = byte & 0x7Fu;
    number.a = fields & 0x60u;
    number.b = std::uint8_t(((fields >> 3) & 0x03u) + 1);
    number.c = fields & 0x07u;
    return number;
}

std::uint8_t ShowControlNumber::codedByte() const
{
    return std::uint8_t(0x80u + a + (b - 1u) * 8u + c);
}

std::string ShowControlNumber::toText() const
{
    std::string text = std::to_string(value >> 16);
    std::uint32_t fraction = value & 0xFFFFu;
    if (fraction == 0)
        return text;
    std::string digits = std::to_string(fraction % 10000u);
    digits.insert(0, 4 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits.empty() ? text : text + "." + digits;
}

double ShowControlNumber::toDouble() const
{
    return double(value & 0xFFFFu) / 10000.0 + double(value >> 16);
}

ShowControlNumber ShowControlNumber::fromDouble(double number)
{
    const double whole = std::floor(number);
    const auto fraction = std::uint32_t((number - whole) * 10000.0);
    return ShowControlNumber((std::uint32_t(whole) << 16) + fraction);
}

bool ShowControlNumber::parse(const std::vector<std::uint8_t>& data, std::size_t& position,
                              ShowControlNumber& number)
{
    number = ShowControlNumber();
    if (position >= data.size())
        return true;
    if (data[position] == 0)
        return false;
    std::uint32_t whole = 0, fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; position < data.size(); ++position) {
        const std::uint8_t byte = data[position];
        if (byte == 0 || (byte & 0x80u) != 0 || (byte == '.' && inFraction))
            break;
        if (byte == '.') {
            inFraction = true;
        } else if (byte >= '0' && byte <= '9') {
            if (!inFraction) {
                // The integer part has 16 bits; a longer one would wrap into a wrong number.
                whole = whole * 10u + (byte - '0');
                if (whole > 0xFFFFu)
                    return false;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10u + (byte - '0');
                ++fractionDigits;
            }
        } else {
            return false;
        }
    }
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10u;
    number.value = (whole << 16) + fraction;
    return true;
}
