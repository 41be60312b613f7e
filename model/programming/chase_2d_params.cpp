#include "model/programming/chase_2d_params.h"

#include "model/programming/preset_colours.h"
#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    chase2DParamsRegistrar(Chase2DPresetType, &PresetParameterRecords::makeRecord<Chase2DParams>);

} // namespace

void Chase2DParams::read(InStream& in)
{
    readColourList(in, colours);
    period.read(in);
    in >> phaseShift;
    in >> fadeTime;
    in >> playMode;
    Archive::readValue(in, contour);
    if (in.version < 100)
        reverseDirection = 0;
    else
        in >> reverseDirection;
    convertOldChasePeriod(in, period, playMode, colours.size());
}

void Chase2DParams::write(OutStream& out) const
{
    writeColourList(out, colours);
    period.write(out);
    out << quint16(phaseShift);
    out << qint32(fadeTime);
    out << quint8(playMode);
    Archive::writeValue(out, contour);
    out << quint8(reverseDirection);
}

bool Chase2DParams::operator==(const Chase2DParams& other) const
{
    return colours == other.colours && period == other.period && phaseShift == other.phaseShift &&
           fadeTime == other.fadeTime && playMode == other.playMode && contour == other.contour &&
           reverseDirection == other.reverseDirection;
}

void Chase2DParams::merge(const Chase2DParams& other)
{
    mergeColourList(colours, other.colours);
    period.mergeMixed(other.period);
    mergeField(phaseShift, other.phaseShift, mixed16);
    mergeField(fadeTime, other.fadeTime, mixedTime);
    mergeField(playMode, other.playMode, mixedMode);
    contour.mergeMixed(other.contour);
    mergeField(reverseDirection, other.reverseDirection, mixedFlag);
}

void Chase2DParams::apply(const Chase2DParams& merged)
{
    applyColours(colours, merged.colours);
    period.applyDefined(merged.period);
    applyField(phaseShift, merged.phaseShift, mixed16);
    applyField(fadeTime, merged.fadeTime, mixedTime);
    applyField(playMode, merged.playMode, mixedMode);
    contour.applyDefined(merged.contour);
    applyField(reverseDirection, merged.reverseDirection, mixedFlag);
}
