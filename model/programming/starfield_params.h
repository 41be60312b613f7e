// The parameters of the "Starfield" preset type (203): background and star colour, time, star
// count, a further number, the transparent-background flag and the star level (0 to 1). Its
// elements are pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class StarfieldParams : public PresetFields::Record<StarfieldParams>
{
public:
    RGBData background;
    RGBData star;
    std::uint16_t time = 0;
    std::uint16_t starCount = 0;
    // Archives up to version 85 do not store it: 12345.
    std::uint16_t value1 = 0;
    std::uint8_t transparentBackground = 0;
    float starLevel = 0.0f;

    // Archives up to version 89 keep the flag and the level in the colours' fourth channels.
    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const StarfieldParams& other) const;
    void merge(const StarfieldParams& other);
    void apply(const StarfieldParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const StarfieldParams&>(other));
    }
};
