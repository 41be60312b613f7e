#include "model/programming/colour_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    whiteRecordRegistrar(WhitePresetType, &PresetParameterRecords::makeRecord<ColourParams>);
const PresetParameterRecords::Registrar
    colourRecordRegistrar(ColourPresetType, &PresetParameterRecords::makeRecord<ColourParams>);

} // namespace

void ColourParams::read(InStream& in)
{
    readColour(in, colour, 0);
    period.read(in);
    in >> shape >> value1 >> value2 >> value3 >> flag >> value4 >> value5;
}

void ColourParams::write(OutStream& out) const
{
    out << colour;
    period.write(out);
    out << quint16(shape) << quint16(value1) << quint16(value2) << quint32(value3) << quint8(flag)
        << quint16(value4) << quint16(value5);
}

bool ColourParams::operator==(const ColourParams& other) const
{
    return colour == other.colour && period == other.period && shape == other.shape &&
           value1 == other.value1 && value2 == other.value2 && value3 == other.value3 &&
           flag == other.flag && value4 == other.value4 && value5 == other.value5;
}

void ColourParams::merge(const ColourParams& other)
{
    mergeColour(colour, other.colour);
    period.mergeMixed(other.period);
    mergeField(shape, other.shape, mixedShape);
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed32);
    mergeField(flag, other.flag, mixedFlag);
    mergeField(value4, other.value4, mixed16);
    mergeField(value5, other.value5, mixed16);
}

void ColourParams::apply(const ColourParams& merged)
{
    applyColour(colour, merged.colour);
    period.applyDefined(merged.period);
    applyField(shape, merged.shape, mixedShape);
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed32);
    applyField(flag, merged.flag, mixedFlag);
    applyField(value4, merged.value4, mixed16);
    applyField(value5, merged.value5, mixed16);
}
