// One parameter of a fixture element definition: the channel a function occupies, its type,
// default and highlight values, crossfade, dimmer curve and value ranges. Stored inside block
// 114; element definitions key their parameters by function number.
#pragma once

#include "model/param_range.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class InStream;
class OutStream;

class Parameter
{
public:
    enum Type : std::uint8_t { Ltp8Bit = 0, Htp8Bit = 1, Ltp16Bit = 2, Htp16Bit = 3, Unset = 0xFF };
    enum Crossfade : std::uint8_t { CrossfadeLinear = 1, CrossfadeSnap = 2 };
    static constexpr std::uint16_t noPatchOffset = 0xFFFF;

    // The ranges of each function of a fixture, by function number.
    using RangeMap = std::map<std::uint32_t, std::vector<ParamRange>>;

    static constexpr int staticTypeCode() { return 114; }

    // Types 2 and 3 occupy two consecutive channels.
    bool is16Bit() const { return type == Ltp16Bit || type == Htp16Bit; }
    int channelCount() const { return is16Bit() ? 2 : 1; }
    // Full scale for the parameter's type: 0xFFFF for 16-bit types, 0xFF otherwise.
    std::uint16_t fullScale() const { return is16Bit() ? 0xFFFF : 0x00FF; }
    // Back to the defaults, without ranges.
    void clear() { *this = Parameter(); }

    // The range for level control: the first proportional range, else the last range that is not
    // a single value, else the first range; null without ranges.
    const ParamRange* defaultRange() const;
    static int defaultRangeIndex(const std::vector<ParamRange>& ranges);
    // The first range holding the value, or null.
    const ParamRange* rangeContaining(std::uint16_t value) const;
    // The index of the first range holding the value; when there is none, the nearest range's
    // index if asked for (the first of equal distances), else -1.
    int rangeIndexFor(std::uint16_t value, bool nearest) const;
    // The indexes of the ranges a user may name: mode 0, no name marker, not a random-speed
    // range; ranges named "open" only when asked for.
    std::vector<int> nameableRanges(bool includeOpen) const;

    // The default range of a function in a fixture's map of ranges; null when the function is
    // absent or has no ranges.
    static const ParamRange* defaultRangeOf(const RangeMap& ranges, std::uint32_t function);
    // The value of a fraction in the function's default range; 0 without ranges.
    static std::uint16_t valueOfFraction(const RangeMap& ranges, std::uint32_t function,
                                         std::uint32_t fraction);
    // The 8-bit level of a fraction in the function's default range; 0 when absent.
    static std::uint8_t levelOfFraction(const RangeMap& ranges, std::uint32_t function,
                                        std::uint32_t fraction);

    // The parameter check that guards every parameter added to a definition: false with the
    // first failing rule's message.
    bool validate(std::uint32_t function, QString* message) const;

    // The fields without the block tags, gated on the stream's archive version.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const Parameter& other) const;
    bool operator!=(const Parameter& other) const { return !(*this == other); }

    std::uint8_t type = Unset;
    std::uint16_t patchOffset = noPatchOffset;
    std::uint16_t defaultValue = 0;
    std::uint16_t highlightValue = 0;
    std::uint8_t crossfade = CrossfadeLinear;
    bool isVirtual = false;
    bool colourScaled = false;
    std::uint16_t dimmerCurve = 0;
    std::vector<ParamRange> ranges;
};
