#include "model/programming/burst_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    burstRecordRegistrar(BurstPresetType, &PresetParameterRecords::makeRecord<BurstParams>);

} // namespace

void BurstParams::read(InStream& in)
{
    readColour(in, topColour, 0);
    readColour(in, baseColour, 1);
    period.read(in);
    in >> buddy >> repeat >> shape >> mode >> phaseShift >> pulseWidthAbsolute >> pulseWidth >>
        pulseSpeed;
}

void BurstParams::write(OutStream& out) const
{
    out << topColour << baseColour;
    period.write(out);
    out << quint16(buddy) << quint16(repeat) << quint16(shape) << quint8(mode)
        << quint16(phaseShift) << quint8(pulseWidthAbsolute) << quint16(pulseWidth)
        << quint16(pulseSpeed);
}

bool BurstParams::operator==(const BurstParams& other) const
{
    return topColour == other.topColour && baseColour == other.baseColour &&
           period == other.period && buddy == other.buddy && repeat == other.repeat &&
           shape == other.shape && mode == other.mode && phaseShift == other.phaseShift &&
           pulseWidthAbsolute == other.pulseWidthAbsolute && pulseWidth == other.pulseWidth &&
           pulseSpeed == other.pulseSpeed;
}

void BurstParams::merge(const BurstParams& other)
{
    mergeColour(topColour, other.topColour);
    mergeColour(baseColour, other.baseColour);
    period.mergeMixed(other.period);
    mergeField(buddy, other.buddy, mixed16);
    mergeField(repeat, other.repeat, mixed16);
    mergeField(shape, other.shape, mixedShape);
    mergeField(mode, other.mode, mixedMode);
    mergeField(phaseShift, other.phaseShift, mixed16);
    mergeField(pulseWidthAbsolute, other.pulseWidthAbsolute, mixedFlag);
    mergeField(pulseWidth, other.pulseWidth, mixed16);
    mergeField(pulseSpeed, other.pulseSpeed, mixed16);
}

void BurstParams::apply(const BurstParams& merged)
{
    applyColour(topColour, merged.topColour);
    applyColour(baseColour, merged.baseColour);
    period.applyDefined(merged.period);
    applyField(buddy, merged.buddy, mixed16);
    applyField(repeat, merged.repeat, mixed16);
    applyField(shape, merged.shape, mixedShape);
    applyField(mode, merged.mode, mixedMode);
    applyField(phaseShift, merged.phaseShift, mixed16);
    applyField(pulseWidthAbsolute, merged.pulseWidthAbsolute, mixedFlag);
    applyField(pulseWidth, merged.pulseWidth, mixed16);
    applyField(pulseSpeed, merged.pulseSpeed, mixed16);
}
