// The parameters of the "2D Rainbow" preset type (201): start colour, period, the spatial layout
// and the direction (1 backwards).
#pragma once

#include "model/programming/contour_parameters.h"
#include "model/programming/preset_record_fields.h"

class Rainbow2DParams : public PresetFields::Record<Rainbow2DParams>
{
public:
    RGBData startColour;
    PresetFields::Period period;
    ContourParameters contour;
    std::uint8_t direction = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const Rainbow2DParams& other) const;
    void merge(const Rainbow2DParams& other);
    void apply(const Rainbow2DParams& merged);
    ContourParameters* contourParameters() override { return &contour; }
};
