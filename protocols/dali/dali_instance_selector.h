// The instance part of an IEC 62386-103 frame: a form byte (its top three bits name the form)
// and, for the forms 000 (instance number), 001, 011, 100 (instance group), 101 and 110
// (instance type), a number in the low five bits. Forms 010 and 111, which include the
// whole-device and broadcast bytes 0xFC to 0xFF, carry no number.
#pragma once

#include <cstdint>

namespace Dali {
namespace Part103 {

struct InstanceSelector
{
    std::uint8_t form = 0;
    std::uint8_t number = 0;

    bool carriesNumber() const
    {
        const int topBits = form >> 5;
        return topBits != 2 && topBits != 7;
    }
    // The byte of the frame: the form with the number OR'ed into the low five bits when the form
    // carries one.
    std::uint8_t instanceByte() const
    {
        return carriesNumber() ? std::uint8_t(form | (number & 0x1F)) : form;
    }
};

} // namespace Part103
} // namespace Dali
