#include "model/programming/burst_2d_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    burst2DParamsRegistrar(Burst2DPresetType, &PresetParameterRecords::makeRecord<Burst2DParams>);

} // namespace

void Burst2DParams::read(InStream& in)
{
    readColour(in, topColour, 0);
    readColour(in, backgroundColour, 1);
    period.read(in);
    in >> phaseShift;
    Archive::readValue(in, contour);
    in >> direction;
    in >> shape;
    in >> pulseWidthAbsolute;
    in >> pulseWidth;
    in >> pulseSpeed;
}

void Burst2DParams::write(OutStream& out) const
{
    out << topColour;
    out << backgroundColour;
    period.write(out);
    out << quint16(phaseShift);
    Archive::writeValue(out, contour);
    out << quint8(direction);
    out << quint16(shape);
    out << quint8(pulseWidthAbsolute);
    out << quint16(pulseWidth);
    out << quint16(pulseSpeed);
}

bool Burst2DParams::operator==(const Burst2DParams& other) const
{
    return topColour == other.topColour && backgroundColour == other.backgroundColour &&
           period == other.period && phaseShift == other.phaseShift && contour == other.contour &&
           direction == other.direction && shape == other.shape &&
           pulseWidthAbsolute == other.pulseWidthAbsolute && pulseWidth == other.pulseWidth &&
           pulseSpeed == other.pulseSpeed;
}

void Burst2DParams::merge(const Burst2DParams& other)
{
    mergeColour(topColour, other.topColour);
    mergeColour(backgroundColour, other.backgroundColour);
    period.mergeMixed(other.period);
    mergeField(phaseShift, other.phaseShift, mixed16);
    contour.mergeMixed(other.contour);
    mergeField(direction, other.direction, mixedMode);
    mergeField(shape, other.shape, mixedShape);
    mergeField(pulseWidthAbsolute, other.pulseWidthAbsolute, mixedFlag);
    mergeField(pulseWidth, other.pulseWidth, mixed16);
    mergeField(pulseSpeed, other.pulseSpeed, mixed16);
}

void Burst2DParams::apply(const Burst2DParams& merged)
{
    applyColour(topColour, merged.topColour);
    applyColour(backgroundColour, merged.backgroundColour);
    period.applyDefined(merged.period);
    applyField(phaseShift, merged.phaseShift, mixed16);
    contour.applyDefined(merged.contour);
    applyField(direction, merged.direction, mixedMode);
    applyField(shape, merged.shape, mixedShape);
    applyField(pulseWidthAbsolute, merged.pulseWidthAbsolute, mixedFlag);
    applyField(pulseWidth, merged.pulseWidth, mixed16);
    applyField(pulseSpeed, merged.pulseSpeed, mixed16);
}
