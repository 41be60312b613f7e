// The contour along which a two-dimensional effect spreads its pattern over a pixel matrix: a
// type (0 to 8; 9 marks a mixed selection) and ten bytes of settings laid out by the type's
// group. Embedded in the preset values of two-dimensional preset types in its block (194).
//
// The settings are five 16-bit words that each group reads its own way:
//   ramps (types 0, 1, 2, 3, 6, 8): angle, signed second value, 16.16 repeat count (words 2 and
//     3, low word first), repeat style;
//   noise (types 4 and 5): x scale, y scale, depth, seed;
//   value (type 7): one 32-bit value (words 0 and 1, low word first).
// For editing several elements at once each field has a mixed marker: ramps 0xFFFF, 0x7FFF, 0
// and 3; noise 0xFFFF each; value 0x20000.
#pragma once

#include <array>
#include <cstdint>

class InStream;
class OutStream;

class ContourParameters
{
public:
    static constexpr int staticTypeCode() { return 194; }
    static constexpr std::uint16_t MixedType = 9;

    enum Group { NoSettings, RampGroup, NoiseGroup, ValueGroup };
    static Group groupOf(std::uint16_t type);

    // Type 0 with every setting 0.
    ContourParameters() = default;

    std::uint16_t type = 0;

    std::uint16_t angle() const { return words[0]; }
    void setAngle(std::uint16_t angle) { words[0] = angle; }
    std::int16_t secondValue() const { return std::int16_t(words[1]); }
    void setSecondValue(std::int16_t value) { words[1] = std::uint16_t(value); }
    std::uint32_t repeatCount() const
    {
        return std::uint32_t(words[2]) | std::uint32_t(words[3]) << 16;
    }
    void setRepeatCount(std::uint32_t count);
    std::uint16_t repeatStyle() const { return words[4]; }
    void setRepeatStyle(std::uint16_t style) { words[4] = style; }

    std::uint16_t xScale() const { return words[0]; }
    void setXScale(std::uint16_t scale) { words[0] = scale; }
    std::uint16_t yScale() const { return words[1]; }
    void setYScale(std::uint16_t scale) { words[1] = scale; }
    std::uint16_t depth() const { return words[2]; }
    void setDepth(std::uint16_t depth) { words[2] = depth; }
    std::uint16_t seed() const { return words[3]; }
    void setSeed(std::uint16_t seed) { words[3] = seed; }

    std::uint32_t value() const { return std::uint32_t(words[0]) | std::uint32_t(words[1]) << 16; }
    void setValue(std::uint32_t value);

    // The spare word as the renderers use it: 1 when a radial contour takes its radius from the
    // grid's diagonal.
    std::uint16_t radiusFlag() const { return spareWord; }
    void setRadiusFlag(std::uint16_t flag) { spareWord = flag; }

    // Equal types of 0 to 8 with equal settings of their group; two mixed records differ.
    bool operator==(const ContourParameters& other) const;
    bool operator!=(const ContourParameters& other) const { return !(*this == other); }

    // Differing types merge to the mixed type; otherwise each differing setting takes its marker.
    void mergeMixed(const ContourParameters& other);
    // Takes the merged record's type unless it is mixed, then every setting that is not its
    // marker.
    void applyDefined(const ContourParameters& merged);

    // The type, then for types 0 to 8 the settings of its group in their own widths. Archives up
    // to version 83 kept noise depths above 8 that now read as 8.
    void write(OutStream& out) const;
    void read(InStream& in);

private:
    std::array<std::uint16_t, 5> words{};
    // The radius flag; neither streamed, compared nor merged.
    std::uint16_t spareWord = 0;
};
