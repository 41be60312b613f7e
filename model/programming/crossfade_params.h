// The parameters of the "Crossfade" preset type (13): the start and the end colour.
#pragma once

#include "model/programming/preset_record_fields.h"

class CrossfadeParams : public PresetFields::Record<CrossfadeParams>
{
public:
    RGBData startColour;
    RGBData endColour;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const CrossfadeParams& other) const;
    void merge(const CrossfadeParams& other);
    void apply(const CrossfadeParams& merged);
};
