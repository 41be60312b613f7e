// The parameters of the "White" (8) and "Colour" (11) preset types, one record: colour (the White
// templates keep red, green and blue equal as the intensity and put the colour temperature into
// the fifth channel), period, shape (an effect shape 0 to 6) and further numbers.
#pragma once

#include "model/programming/preset_record_fields.h"

class ColourParams : public PresetFields::Record<ColourParams>
{
public:
    RGBData colour;
    PresetFields::Period period;
    std::uint16_t shape = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint8_t flag = 0;
    std::uint16_t value4 = 0;
    std::uint16_t value5 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const ColourParams& other) const;
    void merge(const ColourParams& other);
    void apply(const ColourParams& merged);
};
