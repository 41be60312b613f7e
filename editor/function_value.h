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
};
