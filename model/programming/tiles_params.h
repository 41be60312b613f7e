// The parameters of the "Tiles" preset type (214): the gradient, period, fade time, steps per
// period, tile width and height and further numbers.
#pragma once

#include "model/programming/preset_record_fields.h"

class TilesParams : public PresetFields::Record<TilesParams>
{
public:
    ColourGradient gradient;
    PresetFields::Period period;
    std::int32_t fadeTime = 0;
    std::uint8_t stepsPerPeriod = 0;
    std::uint8_t value1 = 0;
    std::uint8_t tileWidth = 0;
    std::uint8_t tileHeight = 0;
    std::uint8_t value2 = 0;
    std::uint16_t value3 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const TilesParams& other) const;
    void merge(const TilesParams& other);
    void apply(const TilesParams& merged);
};
