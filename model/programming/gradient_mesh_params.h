// The parameters of the "Gradient Mesh" preset type (219): the colour list (merged and applied as
// the Chase list), period, the two mesh dimensions and further numbers and flags. Its elements
// are pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

#include <vector>

class GradientMeshParams : public PresetFields::Record<GradientMeshParams>
{
public:
    std::vector<RGBData> colours;
    PresetFields::Period period;
    std::uint16_t meshWidth = 0;
    std::uint16_t meshHeight = 0;
    std::uint8_t flag1 = 0;
    std::uint16_t value1 = 0;
    std::uint32_t word1 = 0;
    std::uint32_t word2 = 0;
    std::uint8_t flag2 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const GradientMeshParams& other) const;
    void merge(const GradientMeshParams& other);
    void apply(const GradientMeshParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const GradientMeshParams&>(other));
    }
};
