// The parameters of the "2D Burst" preset type (218): top and background colour, period, phase
// shift, the spatial layout, direction (1 backwards), shape (an effect shape 0 to 6) and the pulse
// width (absolute or a percentage) and speed.
#pragma once

#include "model/programming/contour_parameters.h"
#include "model/programming/preset_record_fields.h"

class Burst2DParams : public PresetFields::Record<Burst2DParams>
{
public:
    RGBData topColour;
    RGBData backgroundColour;
    PresetFields::Period period;
    std::uint16_t phaseShift = 0;
    ContourParameters contour;
    std::uint8_t direction = 0;
    std::uint16_t shape = 0;
    std::uint8_t pulseWidthAbsolute = 0;
    std::uint16_t pulseWidth = 0;
    std::uint16_t pulseSpeed = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const Burst2DParams& other) const;
    void merge(const Burst2DParams& other);
    void apply(const Burst2DParams& merged);
    ContourParameters* contourParameters() override { return &contour; }
};
