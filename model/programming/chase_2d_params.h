// The parameters of the "2D Chase" preset type (209): the step colours (merged and applied as the
// Chase list), period, phase shift, fade time, play mode (0 forwards, 1 backwards, 2 bounce), the
// spatial layout and the reverse-direction switch.
#pragma once

#include "model/programming/contour_parameters.h"
#include "model/programming/preset_record_fields.h"

#include <vector>

class Chase2DParams : public PresetFields::Record<Chase2DParams>
{
public:
    std::vector<RGBData> colours;
    PresetFields::Period period;
    std::uint16_t phaseShift = 0;
    std::int32_t fadeTime = 0;
    std::uint8_t playMode = 0;
    ContourParameters contour;
    std::uint8_t reverseDirection = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const Chase2DParams& other) const;
    void merge(const Chase2DParams& other);
    void apply(const Chase2DParams& merged);
    ContourParameters* contourParameters() override { return &contour; }
};
