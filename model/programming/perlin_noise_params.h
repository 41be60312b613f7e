// The parameters of the "Perlin Noise" preset type (207): the gradient, period, phase shift, the X
// and Y scales, the rate, depth, a byte and the seed. Its elements are pre-rendered into frame
// arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class PerlinNoiseParams : public PresetFields::Record<PerlinNoiseParams>
{
public:
    ColourGradient gradient;
    PresetFields::Period period;
    std::uint16_t phaseShift = 0;
    float xScale = 0.0f;
    float yScale = 0.0f;
    float rate = 0.0f;
    std::uint16_t depth = 0;
    std::uint8_t value1 = 0;
    std::uint16_t seed = 0;

    // Archives before version 356 store the scales and the rate as 16-bit numbers (the rate
    // after the depth), before 379 lack the byte, and up to 83 allow depths above 8.
    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const PerlinNoiseParams& other) const;
    void merge(const PerlinNoiseParams& other);
    void apply(const PerlinNoiseParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const PerlinNoiseParams&>(other));
    }
};
