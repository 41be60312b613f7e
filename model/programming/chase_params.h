// The parameters of the "Chase" preset type (6): the colour list (merged as a list: lists of
// different lengths give the empty list), period, fade time, direction, mode and three further
// numbers.
#pragma once

#include "model/programming/preset_record_fields.h"

#include <vector>

class ChaseParams : public PresetFields::Record<ChaseParams>
{
public:
    std::vector<RGBData> colours;
    PresetFields::Period period;
    std::int32_t fadeTime = 0;
    std::uint32_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint8_t direction = 0;
    std::uint8_t mode = 0;

    // Archives before version 58 and version 62 counted the period of mode 2 per pass; it is
    // converted to the period of the whole cycle.
    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const ChaseParams& other) const;
    void merge(const ChaseParams& other);
    void apply(const ChaseParams& merged);
};
