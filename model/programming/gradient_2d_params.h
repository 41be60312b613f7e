// The parameters of the "2D Gradient" preset type (202): the gradient and the spatial layout.
#pragma once

#include "model/programming/contour_parameters.h"
#include "model/programming/preset_record_fields.h"

class Gradient2DParams : public PresetFields::Record<Gradient2DParams>
{
public:
    ColourGradient gradient;
    ContourParameters contour;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const Gradient2DParams& other) const;
    void merge(const Gradient2DParams& other);
    void apply(const Gradient2DParams& merged);
    ContourParameters* contourParameters() override { return &contour; }
};
