// The navigation bar of an interface page without a page switcher: where it sits, how it looks
// and its buttons by 8-bit code. Stored inside block 144 as u8 placement, u8 style and the codes
// as a vector.
#pragma once

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class NavigationButtons
{
public:
    static constexpr int staticTypeCode() { return 144; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const NavigationButtons& other) const
    {
        return placement == other.placement && style == other.style && buttons == other.buttons;
    }
    bool operator!=(const NavigationButtons& other) const { return !(*this == other); }

    std::int32_t placement = 0;
    std::int32_t style = 0;
    std::vector<std::uint8_t> buttons;
};
