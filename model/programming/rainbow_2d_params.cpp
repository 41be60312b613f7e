#include "model/programming/rainbow_2d_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    rainbow2DParamsRegistrar(Rainbow2DPresetType,
                             &PresetParameterRecords::makeRecord<Rainbow2DParams>);

} // namespace

void Rainbow2DParams::read(InStream& in)
{
    readColour(in, startColour, 0);
    period.read(in);
    Archive::readValue(in, contour);
    in >> direction;
}

void Rainbow2DParams::write(OutStream& out) const
{
    out << startColour;
    period.write(out);
    Archive::writeValue(out, contour);
    out << quint8(direction);
}

bool Rainbow2DParams::operator==(const Rainbow2DParams& other) const
{
    return startColour == other.startColour && period == other.period && contour == other.contour &&
           direction == other.direction;
}

void Rainbow2DParams::merge(const Rainbow2DParams& other)
{
    mergeColour(startColour, other.startColour);
    period.mergeMixed(other.period);
    contour.mergeMixed(other.contour);
    mergeField(direction, other.direction, mixedMode);
}

void Rainbow2DParams::apply(const Rainbow2DParams& merged)
{
    applyColour(startColour, merged.startColour);
    period.applyDefined(merged.period);
    contour.applyDefined(merged.contour);
    applyField(direction, merged.direction, mixedMode);
}
