#include "model/programming/flicker_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    flickerParamsRegistrar(FlickerPresetType, &PresetParameterRecords::makeRecord<FlickerParams>);

} // namespace

void FlickerParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    in >> time;
    in >> value1;
    in >> flag;
    in >> value2;
    in >> value3;
    in >> value4;
    in >> value5;
    if (in.version >= 57 && in.version != 62)
        in >> lastFlag;
    else
        lastFlag = 1;
}

void FlickerParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    out << qint32(time);
    out << quint16(value1);
    out << quint8(flag);
    out << quint16(value2);
    out << quint16(value3);
    out << quint16(value4);
    out << quint16(value5);
    out << quint8(lastFlag);
}

bool FlickerParams::operator==(const FlickerParams& other) const
{
    return gradient == other.gradient && time == other.time && value1 == other.value1 &&
           flag == other.flag && value2 == other.value2 && value3 == other.value3 &&
           value4 == other.value4 && value5 == other.value5 && lastFlag == other.lastFlag;
}

void FlickerParams::merge(const FlickerParams& other)
{
    mergeGradient(gradient, other.gradient);
    mergeField(time, other.time, mixedTime);
    mergeField(value1, other.value1, mixed16);
    mergeField(flag, other.flag, mixedFlag);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed16);
    mergeField(value4, other.value4, mixed16);
    mergeField(value5, other.value5, mixed16);
    mergeField(lastFlag, other.lastFlag, mixedFlag);
}

void FlickerParams::apply(const FlickerParams& merged)
{
    applyGradient(gradient, merged.gradient);
    applyField(time, merged.time, mixedTime);
    applyField(value1, merged.value1, mixed16);
    applyField(flag, merged.flag, mixedFlag);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed16);
    applyField(value4, merged.value4, mixed16);
    applyField(value5, merged.value5, mixed16);
    // Applying an edit always clears the last flag.
    lastFlag = 0;
}
