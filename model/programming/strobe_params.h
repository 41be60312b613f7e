// The parameters of the "Strobe" preset type (4): colour, loop time, a second time that the
// preset template derives from the loop time and its density, and a flag.
#pragma once

#include "model/programming/preset_record_fields.h"

class StrobeParams : public PresetFields::Record<StrobeParams>
{
public:
    RGBData colour;
    std::int32_t loopTime = 0;
    std::int32_t onTime = 0;
    std::uint8_t flag = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const StrobeParams& other) const;
    void merge(const StrobeParams& other);
    void apply(const StrobeParams& merged);
};
