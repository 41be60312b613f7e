#include "model/programming/chase_params.h"

#include "model/programming/preset_colours.h"
#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    chaseRecordRegistrar(ChasePresetType, &PresetParameterRecords::makeRecord<ChaseParams>);

} // namespace

void ChaseParams::read(InStream& in)
{
    readColourList(in, colours);
    period.read(in);
    in >> fadeTime >> value1 >> value2 >> value3 >> direction >> mode;
    convertOldChasePeriod(in, period, mode, colours.size());
}

void ChaseParams::write(OutStream& out) const
{
    writeColourList(out, colours);
    period.write(out);
    out << qint32(fadeTime) << quint32(value1) << quint16(value2) << quint16(value3)
        << quint8(direction) << quint8(mode);
}

bool ChaseParams::operator==(const ChaseParams& other) const
{
    return colours == other.colours && period == other.period && fadeTime == other.fadeTime &&
           value1 == other.value1 && value2 == other.value2 && value3 == other.value3 &&
           direction == other.direction && mode == other.mode;
}

void ChaseParams::merge(const ChaseParams& other)
{
    mergeColourList(colours, other.colours);
    period.mergeMixed(other.period);
    mergeField(fadeTime, other.fadeTime, mixedTime);
    mergeField(value1, other.value1, mixed32);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed16);
    mergeField(direction, other.direction, mixedFlag);
    mergeField(mode, other.mode, mixedMode);
}

void ChaseParams::apply(const ChaseParams& merged)
{
    applyColours(colours, merged.colours);
    period.applyDefined(merged.period);
    applyField(fadeTime, merged.fadeTime, mixedTime);
    applyField(value1, merged.value1, mixed32);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed16);
    applyField(direction, merged.direction, mixedFlag);
    applyField(mode, merged.mode, mixedMode);
}
