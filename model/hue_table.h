// The channel levels of one hue channel of a fixture model: for each of 2048 hue steps the level
// of the channel, with the channel's function number, display name and white level. Stored
// inside block 270 by the model's table list.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class InStream;
class OutStream;

class HueTable
{
public:
    static constexpr std::size_t stepCount = 2048;
    using Steps = std::array<std::uint8_t, stepCount>;

    enum BuiltInChannel { Red, Green, Blue, Amber };

    static constexpr int staticTypeCode() { return 270; }
    // The built-in levels of a colour channel over the hue circle (step 0 red, one turn over
    // the 2048 steps); red and green have a second form for elements that also have amber.
    static Steps builtInSteps(BuiltInChannel channel, bool withAmber);

    // The fields without the block tags. Old archives lack the function number (167 and below)
    // and the name (166 and below). A stored table shorter than 2048 steps is padded with 0; a
    // longer one is refused with "Error reading from file", so the table always has 2048 steps.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const HueTable& other) const
    {
        return functionNumber == other.functionNumber && name == other.name &&
               whiteLevel == other.whiteLevel && steps == other.steps;
    }
    bool operator!=(const HueTable& other) const { return !(*this == other); }

    std::uint32_t functionNumber = 0;
    QString name;
    std::uint8_t whiteLevel = 0;
    Steps steps{};
};
