// The parameters of the "Fireflies" (211) and "Nebula" (212) preset types, one layout: three
// colours (the Fireflies templates address them as colour indexes 1, 2 and 0), period, density in
// thousandths, two reals, a word, a flag and a further number. Its elements are pre-rendered into
// frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class FirefliesParams : public PresetFields::Record<FirefliesParams>
{
public:
    RGBData firstColour;
    RGBData secondColour;
    RGBData thirdColour;
    PresetFields::Period period;
    std::uint16_t density = 0;
    float real1 = 0.0f;
    float real2 = 0.0f;
    // Archives up to version 88 do not store it: 3525 / real2.
    std::uint32_t word = 0;
    std::uint8_t flag = 0;
    std::uint16_t value1 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const FirefliesParams& other) const;
    void merge(const FirefliesParams& other);
    void apply(const FirefliesParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const FirefliesParams&>(other));
    }
};
