// The parameters of the "Bubbles" preset type (213): colour, period, a 16-bit number, two reals,
// a word, a flag and a further number. Its elements are pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class BubblesParams : public PresetFields::Record<BubblesParams>
{
public:
    RGBData colour;
    PresetFields::Period period;
    std::uint16_t value1 = 0;
    float real1 = 0.0f;
    float real2 = 0.0f;
    // Archives up to version 88 do not store it: 3525 / real2.
    std::uint32_t word = 0;
    std::uint8_t flag = 0;
    std::uint16_t value2 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const BubblesParams& other) const;
    void merge(const BubblesParams& other);
    void apply(const BubblesParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const BubblesParams&>(other));
    }
};

// The word that archives up to version 88 derive from the second real: 3525 / real, in single
// precision, truncated. A quotient that is not a number within 0 to 2^32 - 1 (a real of 0 or
// below) gives 0.
std::uint32_t oldSpawnWord(float real);
