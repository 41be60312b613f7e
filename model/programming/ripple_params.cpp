#include "model/programming/ripple_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    rippleParamsRegistrar(RipplePresetType, &PresetParameterRecords::makeRecord<RippleParams>);

} // namespace

void RippleParams::read(InStream& in)
{
    period.read(in);
    readColour(in, colour, 0);
    Archive::readValue(in, gradient);
    in >> antiAliasing;
    in >> rippleFade;
    in >> ripples;
    in >> speed;
    in >> width;
    in >> rippleType;
    in >> rippleLifetime;
    in >> positionSeed;
    in >> infinite;
}

void RippleParams::write(OutStream& out) const
{
    period.write(out);
    out << colour;
    Archive::writeValue(out, gradient);
    out << quint16(antiAliasing);
    out << quint16(rippleFade);
    out << quint16(ripples);
    out << float(speed);
    out << quint16(width);
    out << quint16(rippleType);
    out << qint32(rippleLifetime);
    out << quint16(positionSeed);
    out << quint16(infinite);
}

bool RippleParams::operator==(const RippleParams& other) const
{
    return period == other.period && colour == other.colour && gradient == other.gradient &&
           antiAliasing == other.antiAliasing && rippleFade == other.rippleFade &&
           ripples == other.ripples && speed == other.speed && width == other.width &&
           rippleType == other.rippleType && rippleLifetime == other.rippleLifetime &&
           positionSeed == other.positionSeed && infinite == other.infinite;
}

void RippleParams::merge(const RippleParams& other)
{
    period.mergeMixed(other.period);
    mergeColour(colour, other.colour);
    mergeGradient(gradient, other.gradient);
    mergeField(antiAliasing, other.antiAliasing, mixed16);
    mergeField(rippleFade, other.rippleFade, mixed16);
    mergeField(ripples, other.ripples, mixed16);
    mergeField(speed, other.speed, mixedFloatInfinity);
    mergeField(width, other.width, mixed16);
    mergeField(rippleType, other.rippleType, mixed16);
    mergeField(rippleLifetime, other.rippleLifetime, mixedTime);
    mergeField(positionSeed, other.positionSeed, mixed16);
    mergeField(infinite, other.infinite, mixed16);
}

void RippleParams::apply(const RippleParams& merged)
{
    period.applyDefined(merged.period);
    applyColour(colour, merged.colour);
    applyGradient(gradient, merged.gradient);
    applyField(antiAliasing, merged.antiAliasing, mixed16);
    applyField(rippleFade, merged.rippleFade, mixed16);
    applyField(ripples, merged.ripples, mixed16);
    applyField(speed, merged.speed, mixedFloatInfinity);
    applyField(width, merged.width, mixed16);
    applyField(rippleType, merged.rippleType, mixed16);
    applyField(rippleLifetime, merged.rippleLifetime, mixedTime);
    applyField(positionSeed, merged.positionSeed, mixed16);
    applyField(infinite, merged.infinite, mixed16);
}
