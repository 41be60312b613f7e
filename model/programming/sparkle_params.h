// The parameters of the "Sparkle" preset type (5): two colours (stored colour 1 first), a time
// the preset template derives from its speed and the density in 16.16 fixed point.
#pragma once

#include "model/programming/preset_record_fields.h"

class SparkleParams : public PresetFields::Record<SparkleParams>
{
public:
    RGBData colour1;
    RGBData colour0;
    std::int32_t time = 0;
    std::uint32_t density = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const SparkleParams& other) const;
    void merge(const SparkleParams& other);
    void apply(const SparkleParams& merged);
};
