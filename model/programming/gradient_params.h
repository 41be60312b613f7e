// The parameters of the "Gradient" preset type (1): the gradient and two 16-bit numbers.
#pragma once

#include "model/programming/preset_record_fields.h"

class GradientParams : public PresetFields::Record<GradientParams>
{
public:
    ColourGradient gradient;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const GradientParams& other) const;
    void merge(const GradientParams& other);
    void apply(const GradientParams& merged);
};
