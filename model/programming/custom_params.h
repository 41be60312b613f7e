// The parameters of the "Custom" preset type (206): the map key, period and the custom-preset
// parameter map. Its elements are pre-rendered into frame arrays.
#pragma once

#include "model/programming/custom_preset_parameters.h"
#include "model/programming/preset_record_fields.h"

class CustomParams : public PresetFields::Record<CustomParams>
{
public:
    std::uint32_t mapKey = 0;
    PresetFields::Period period;
    CustomPresetParameters parameters;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const CustomParams& other) const;
    // The maps fold with `markDifferences` while the key is defined; a mixed key empties the map.
    void merge(const CustomParams& other);
    void apply(const CustomParams& merged);
    // The period or the map differ; the key does not count.
    bool frameArrayDiffers(const PresetParameterRecord& other) const override;
};
