#include "model/programming/bokeh_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    bokehParamsRegistrar(BokehPresetType, &PresetParameterRecords::makeRecord<BokehParams>);

} // namespace

void BokehParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    in >> colour;
    period.read(in);
    in >> value1;
    in >> value2;
    in >> value3;
    in >> value4;
    in >> value5;
}

void BokehParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    out << colour;
    period.write(out);
    out << quint16(value1);
    out << quint16(value2);
    out << quint16(value3);
    out << quint16(value4);
    out << quint16(value5);
}

bool BokehParams::operator==(const BokehParams& other) const
{
    return gradient == other.gradient && colour == other.colour && period == other.period &&
           value1 == other.value1 && value2 == other.value2 && value3 == other.value3 &&
           value4 == other.value4 && value5 == other.value5;
}

void BokehParams::merge(const BokehParams& other)
{
    mergeGradient(gradient, other.gradient);
    if (colour.isComplete() && colour != other.colour)
        colour = RGBData();
    period.mergeMixed(other.period);
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed16);
    mergeField(value4, other.value4, mixed16);
    mergeField(value5, other.value5, mixed16);
}

void BokehParams::apply(const BokehParams& merged)
{
    applyGradient(gradient, merged.gradient);
    if (merged.colour.isComplete())
        colour = merged.colour;
    period.applyDefined(merged.period);
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed16);
    applyField(value4, merged.value4, mixed16);
    applyField(value5, merged.value5, mixed16);
}
