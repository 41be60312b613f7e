// The parameters of the "Flicker" preset type (9): the gradient, a time, a 16-bit number, a flag,
// four further 16-bit numbers and a last flag that applying an edit always clears.
#pragma once

#include "model/programming/preset_record_fields.h"

class FlickerParams : public PresetFields::Record<FlickerParams>
{
public:
    ColourGradient gradient;
    std::int32_t time = 0;
    std::uint16_t value1 = 0;
    std::uint8_t flag = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint8_t lastFlag = 0;

    // Archives before version 57 and version 62 do not store the last flag: 1.
    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const FlickerParams& other) const;
    void merge(const FlickerParams& other);
    void apply(const FlickerParams& merged);
};
