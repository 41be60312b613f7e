// What an editor card sends for one function (`FunctionValue`: -1 leaves a member unchanged)
// and the five functions of a colour (`ColourValue`: Intensity, Cyan, Magenta, Yellow, Colour
// Temperature).
#pragma once

#include <array>
#include <cstdint>

struct FunctionValue
{
    std::int32_t rangeIndex = -1;
    std::int32_t position = -1;
    std::int32_t option = -1;
    std::int32_t effect = -1;
    std::int32_t period = -1;
    std::int32_t effectSize = -1;
    std::int32_t spreadMode = -1;
    std::int32_t effectSwitch = -1;

    // Equal effects and, without an effect, equal range, position and option; with one, also
    // equal switch, period, size and spread.
    bool operator==(const FunctionValue& other) const
    {
        if (effect != other.effect)
            return false;
        if (effect == 0 || effect == -1)
            return rangeIndex == other.rangeIndex && position == other.position &&
                   option == other.option;
        return rangeIndex == other.rangeIndex && position == other.position &&
               option == other.option && effectSwitch == other.effectSwitch &&
               period == other.period && effectSize == other.effectSize &&
               spreadMode == other.spreadMode;
    }
    bool operator!=(const FunctionValue& other) const { return !(*this == other); }

    // Copies every member of the other that is not -1.
    void merge(const FunctionValue& other)
    {
        const auto take = [](std::int32_t& to, std::int32_t from) {
            if (from != -1)
                to = from;
        };
        take(rangeIndex, other.rangeIndex);
        take(position, other.position);
        take(option, other.option);
        take(effect, other.effect);
        take(period, other.period);
        take(effectSize, other.effectSize);
        take(spreadMode, other.spreadMode);
        take(effectSwitch, other.effectSwitch);
    }
};

struct ColourValue
{
    std::array<FunctionValue, 5> functions;

    bool operator==(const ColourValue& other) const { return functions == other.functions; }
    bool operator!=(const ColourValue& other) const { return !(*this == other); }
};

// A summary over the selected elements: 0 none, 1 they differ, 2 they agree on value.
template <class T> struct TriState
{
    std::int32_t state = 0;
    T value{};

    // The value stays the one examined before the first difference.
    void take(const T& next)
    {
        if (state == 0) {
            state = 2;
            value = next;
        } else if (state == 2 && !(next == value)) {
            state = 1;
        }
    }
};
