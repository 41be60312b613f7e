// The parameters of the "Wave" preset type (7): two colours (stored colour 1 first), period,
// repeat count, shape (an effect shape 0 to 6), direction, density in percent and further
// numbers. A stored density of 0 reads as 100.
#pragma once

#include "model/programming/preset_record_fields.h"

class WaveParams : public PresetFields::Record<WaveParams>
{
public:
    RGBData colour1;
    RGBData colour0;
    PresetFields::Period period;
    std::uint16_t value1 = 0;
    std::uint16_t repeatCount = 0;
    // Archives before version 353 do not store it: 1.
    std::uint32_t value2 = 0;
    std::uint16_t shape = 0;
    std::uint8_t direction = 0;
    std::uint16_t density = 0;
    std::uint16_t value3 = 0;
    std::uint8_t flag = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const WaveParams& other) const;
    void merge(const WaveParams& other);
    void apply(const WaveParams& merged);
};
