// The parameters of the "Bokeh" preset type (216): the gradient, a colour merged as one unit,
// period (default: a count of 1) and five 16-bit numbers. Its elements are pre-rendered into
// frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class BokehParams : public PresetFields::Record<BokehParams>
{
public:
    ColourGradient gradient;
    RGBData colour{0, 0, 0, 255, 128, RGBData::AllChannels};
    PresetFields::Period period{false, 1};
    std::uint16_t value1 = 20;
    std::uint16_t value2 = 20;
    std::uint16_t value3 = 20;
    std::uint16_t value4 = 40;
    std::uint16_t value5 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const BokehParams& other) const;
    void merge(const BokehParams& other);
    void apply(const BokehParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const BokehParams&>(other));
    }
};
