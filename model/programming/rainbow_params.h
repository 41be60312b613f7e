// The parameters of the "Rainbow" preset type (3): colour, period, direction, mode and four
// further numbers; the last one's mixed marker is 0.
#pragma once

#include "model/programming/preset_record_fields.h"

class RainbowParams : public PresetFields::Record<RainbowParams>
{
public:
    RGBData colour;
    PresetFields::Period period;
    std::uint32_t value1 = 0;
    std::uint8_t direction = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint8_t mode = 0;
    // Archives before version 29 do not store it: 65536.
    std::uint32_t value4 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const RainbowParams& other) const;
    void merge(const RainbowParams& other);
    void apply(const RainbowParams& merged);
};
