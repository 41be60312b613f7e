// The parameters of the "Burst" preset type (12): top and base colour, period, buddy, repeat,
// shape (an effect shape 0 to 6), mode, phase shift and the pulse width (absolute or a
// percentage) and speed.
#pragma once

#include "model/programming/preset_record_fields.h"

class BurstParams : public PresetFields::Record<BurstParams>
{
public:
    RGBData topColour;
    RGBData baseColour;
    PresetFields::Period period;
    std::uint16_t buddy = 0;
    std::uint16_t repeat = 0;
    std::uint16_t shape = 0;
    std::uint8_t mode = 0;
    std::uint16_t phaseShift = 0;
    std::uint8_t pulseWidthAbsolute = 0;
    std::uint16_t pulseWidth = 0;
    std::uint16_t pulseSpeed = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const BurstParams& other) const;
    void merge(const BurstParams& other);
    void apply(const BurstParams& merged);
};
