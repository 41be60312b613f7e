// The value of one function of one fixture element as the programming editor keeps it, and its
// conversion to and from the look element that programs it. The editor's DMX cache holds one
// per function of every element; release elements are made by `makeReleaseLkel`.
#pragma once

#include "model/programming/lkel.h"

#include <cstdint>

class FunctionState
{
public:
    enum Flag : std::uint16_t { InLook = 0x0001, HasEffect = 0x0002, Released = 0x0004 };
    static constexpr std::uint16_t noValue = 0xFFFF;

    FunctionState() = default;

    // Value none, every other member 0.
    void reset() { *this = FunctionState(); }
    // Fills the state from a look element: a release element only sets the flags to 4; an
    // element without an effect leaves the effect members as they were.
    void fromLkel(const Lkel& lkel);
    // Clears the element and writes this state into it as a value element. Inline: a look build
    // converts every state of thousands of elements, nearly all of them without an effect.
    void toLkel(std::uint32_t elementId, std::uint32_t functionId, Lkel& out) const
    {
        toLkel(elementId, functionId, Lkel(), out);
    }
    // The same with the fade and delay of `timing` in place of none: a look without skew gets
    // its times as its elements are written.
    void toLkel(std::uint32_t elementId, std::uint32_t functionId, const Lkel& timing,
                Lkel& out) const
    {
        out = Lkel::makeLevel(std::uint16_t(elementId), std::uint8_t(functionId), value,
                              std::uint8_t(option & 0xF), timing.fadeTimeCode(),
                              timing.delayTimeCode());
        if (effect != 0)
            writeEffect(out);
    }

    bool operator==(const FunctionState& other) const;
    bool operator!=(const FunctionState& other) const { return !(*this == other); }

    std::uint16_t value = noValue;
    std::uint16_t flags = 0;
    std::int32_t option = 0;
    std::int32_t effect = 0;
    std::int32_t effectSize = 0;
    std::int32_t period = 0;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::int16_t spreadMode = 0;
    std::int16_t steps = 0;
    std::uint8_t firstSwitch = 0;
    std::uint8_t secondSwitch = 0;
    std::uint8_t thirdSwitch = 0;

private:
    // The effect members into a level element made by toLkel.
    void writeEffect(Lkel& out) const;
};

// Clears the element and makes it the release of one function of one element.
void makeReleaseLkel(std::uint32_t elementId, std::uint32_t functionId, Lkel& out);
