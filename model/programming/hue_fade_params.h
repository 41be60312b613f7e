// The parameters of the "Hue Fade" preset type (10): the two colours and a flag.
#pragma once

#include "model/programming/preset_record_fields.h"

class HueFadeParams : public PresetFields::Record<HueFadeParams>
{
public:
    RGBData firstColour;
    RGBData secondColour;
    std::uint8_t flag = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const HueFadeParams& other) const;
    void merge(const HueFadeParams& other);
    void apply(const HueFadeParams& merged);
};
