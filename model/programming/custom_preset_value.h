// One parameter value of a custom preset: a definition word, its kind (switch, integer, real,
// colour, gradient or none) with the kind's payload, and, for multi-selection editing, whether
// the value is common to every selected element (not stored).
#pragma once

#include "model/programming/colour_gradient.h"

#include "zelkor_core/rgb_data.h"

#include <array>
#include <cstdint>
#include <memory>

class InStream;
class OutStream;

class CustomPresetValue
{
public:
    enum Kind : std::int32_t {
        Switch = 0,
        Integer = 1,
        Real = 2,
        Colour = 3,
        Gradient = 4,
        None = 5
    };

    static constexpr int staticTypeCode() { return 184; }

    CustomPresetValue() = default;
    CustomPresetValue(const CustomPresetValue& other);
    CustomPresetValue& operator=(const CustomPresetValue& other);
    CustomPresetValue(CustomPresetValue&&) noexcept = default;
    CustomPresetValue& operator=(CustomPresetValue&&) noexcept = default;

    std::uint16_t attribute = 0;
    std::int32_t kind = None;
    bool switchValue = false;
    // Integer: the value and three definition values.
    std::array<std::int32_t, 4> integers{};
    // Real: the value and two definition values, then a definition byte.
    std::array<double, 3> reals{};
    std::uint8_t realByte = 0;
    // Colour: red, green, blue.
    std::array<std::uint8_t, 3> rgb{};
    // Gradient: owned; null for the other kinds.
    std::unique_ptr<ColourGradient> gradient;
    bool common = true;

    // Turns the value into a kind, with a new empty gradient for kind 4.
    void setKind(std::int32_t newKind);

    // Attribute and kind equal and, by kind, the payload equal; two values of kind 5 (or any
    // kind above 4) are never equal, and a NaN never equals anything. `common` is not compared.
    bool operator==(const CustomPresetValue& other) const;
    // Attribute or kind or payload differ; values of kind 5 and above are never different.
    bool operator!=(const CustomPresetValue& other) const;

    void write(OutStream& out) const;
    void read(InStream& in);

private:
    bool payloadEqual(const CustomPresetValue& other) const;
};
