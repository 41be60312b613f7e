#include "model/programming/wave_2d_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    wave2DParamsRegistrar(Wave2DPresetType, &PresetParameterRecords::makeRecord<Wave2DParams>);

} // namespace

void Wave2DParams::read(InStream& in)
{
    readColour(in, topColour, 0);
    readColour(in, backgroundColour, 1);
    period.read(in);
    in >> phaseShift;
    Archive::readValue(in, contour);
    in >> shape;
    in >> pulseWidth;
    if (pulseWidth == 0)
        pulseWidth = 100;
    in >> direction;
    in >> invertPulse;
}

void Wave2DParams::write(OutStream& out) const
{
    out << topColour;
    out << backgroundColour;
    period.write(out);
    out << quint16(phaseShift);
    Archive::writeValue(out, contour);
    out << quint16(shape);
    out << quint16(pulseWidth);
    out << quint8(direction);
    out << quint8(invertPulse);
}

bool Wave2DParams::operator==(const Wave2DParams& other) const
{
    return topColour == other.topColour && backgroundColour == other.backgroundColour &&
           period == other.period && phaseShift == other.phaseShift && contour == other.contour &&
           shape == other.shape && pulseWidth == other.pulseWidth && direction == other.direction &&
           invertPulse == other.invertPulse;
}

void Wave2DParams::merge(const Wave2DParams& other)
{
    mergeColour(topColour, other.topColour);
    mergeColour(backgroundColour, other.backgroundColour);
    period.mergeMixed(other.period);
    mergeField(phaseShift, other.phaseShift, mixed16);
    contour.mergeMixed(other.contour);
    mergeField(shape, other.shape, mixedShape);
    mergeField(pulseWidth, other.pulseWidth, mixed16);
    mergeField(direction, other.direction, mixedMode);
    mergeField(invertPulse, other.invertPulse, mixedFlag);
}

void Wave2DParams::apply(const Wave2DParams& merged)
{
    applyColour(topColour, merged.topColour);
    applyColour(backgroundColour, merged.backgroundColour);
    period.applyDefined(merged.period);
    applyField(phaseShift, merged.phaseShift, mixed16);
    contour.applyDefined(merged.contour);
    applyField(shape, merged.shape, mixedShape);
    applyField(pulseWidth, merged.pulseWidth, mixed16);
    applyField(direction, merged.direction, mixedMode);
    applyField(invertPulse, merged.invertPulse, mixedFlag);
}
