// The parameters of the "2D Wave" preset type (204): top and background colour, period, phase
// shift, the spatial layout, shape (an effect shape 0 to 6), pulse width in percent (a stored 0
// reads as 100), direction (1 backwards) and the invert-pulse switch.
#pragma once

#include "model/programming/contour_parameters.h"
#include "model/programming/preset_record_fields.h"

class Wave2DParams : public PresetFields::Record<Wave2DParams>
{
public:
    RGBData topColour;
    RGBData backgroundColour;
    PresetFields::Period period;
    std::uint16_t phaseShift = 0;
    ContourParameters contour;
    std::uint16_t shape = 0;
    std::uint16_t pulseWidth = 0;
    std::uint8_t direction = 0;
    std::uint8_t invertPulse = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const Wave2DParams& other) const;
    void merge(const Wave2DParams& other);
    void apply(const Wave2DParams& merged);
    ContourParameters* contourParameters() override { return &contour; }
};
