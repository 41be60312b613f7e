// The parameters of the "Cells" preset type (215): the gradient, period and four further numbers.
// Its elements are pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class CellsParams : public PresetFields::Record<CellsParams>
{
public:
    ColourGradient gradient;
    PresetFields::Period period;
    std::uint16_t value1 = 0;
    std::uint8_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint16_t value4 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const CellsParams& other) const;
    void merge(const CellsParams& other);
    void apply(const CellsParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const CellsParams&>(other));
    }
};
