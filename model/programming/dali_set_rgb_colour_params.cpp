#include "model/programming/dali_set_rgb_colour_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    daliSetRgbColourRecordRegistrar(DaliSetRgbColourPresetType,
                                    &PresetParameterRecords::makeRecord<DaliSetRgbColourParams>);

} // namespace

void DaliSetRgbColourParams::read(InStream& in)
{
    in >> colour >> fadeTimeIndex;
}

void DaliSetRgbColourParams::write(OutStream& out) const
{
    out << colour << quint8(fadeTimeIndex);
}

bool DaliSetRgbColourParams::operator==(const DaliSetRgbColourParams& other) const
{
    return colour == other.colour && fadeTimeIndex == other.fadeTimeIndex;
}

void DaliSetRgbColourParams::merge(const DaliSetRgbColourParams& other)
{
    if (colour != other.colour)
        colour = RGBData();
    mergeField(fadeTimeIndex, other.fadeTimeIndex, mixedFadeTimeIndex);
}

void DaliSetRgbColourParams::apply(const DaliSetRgbColourParams& merged)
{
    if (merged.colour != RGBData() && merged.colour != colour)
        colour = merged.colour;
    applyField(fadeTimeIndex, merged.fadeTimeIndex, mixedFadeTimeIndex);
}
